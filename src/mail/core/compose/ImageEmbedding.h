#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace quill {

// A picture that travels inside a message as a related part of its HTML body.
struct RelatedFile {
    QString path;
    QString contentId; // without angle brackets
};

// What a message may carry of the local disk: the pictures the user inserted, and every file in
// the program's and the user's emoticon and template folders and in the compose window's own
// temporary folder. Anything else a body refers to (another local file, a URL) is never read.
struct EmbeddableFiles {
    QStringList folders;
    QStringList files;

    bool allows(const QString& path) const;
};

struct EmbeddedBody {
    QString html;
    std::vector<RelatedFile> related;
};

// Turns the pictures an HTML body refers to (the body's background, every image source) into
// related parts: each reference to an embeddable file becomes "cid:" and its content ID, the
// same file once. References already holding "cid:", URLs, files outside `allowed` and values
// without a closing quotation mark stay as written.
EmbeddedBody EmbedReferencedImages(const QString& html, const EmbeddableFiles& allowed);

} // namespace quill
