#pragma once

#include <QSet>
#include <QString>

namespace quill {

// Hands out the file names of one message folder, each once: names are compared without regard
// to letter case, and a name taken already gets a number before its extension ("photo (2).jpg").
class PartFileNames {
public:
    QString claim(const QString& name);

private:
    QSet<QString> taken_; // lower-cased
};

// The page file's name: the subject cleaned like a folder name, stripped of control and
// bidirectional characters, trimmed and cut to 40 characters, followed by ".html".
QString PageFileName(const QString& subject);

} // namespace quill
