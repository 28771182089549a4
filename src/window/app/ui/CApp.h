#pragma once

class QApplication;

namespace quill {

// Brings the program up: one instance per user, the interface language, the main window.
class CApp {
public:
    // Returns the process exit code.
    int run(QApplication& app);
};

} // namespace quill
