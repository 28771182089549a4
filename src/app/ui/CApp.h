#pragma once

#include <QTranslator>

class QApplication;

namespace quill {

// Brings the program up: one instance per user, the interface language, the main window.
class CApp {
public:
    // Returns the process exit code.
    int run(QApplication& app);

private:
    void installTranslations(QApplication& app);

    QTranslator qtTranslator_;
    QTranslator appTranslator_;
};

} // namespace quill
