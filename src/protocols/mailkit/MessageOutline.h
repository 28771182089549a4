#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace quill::mailkit {

// The outline of a message: its header block, every line that may be a MIME boundary ("--" at the
// start) and the header block after each of them, without the parts' contents. It parses to the
// same headers and the same tree of parts as the whole message (only the leaves are empty), at a
// fraction of the cost: what an index row needs. Built as the bytes come, so a message of any
// size takes little memory.
class MessageOutline {
public:
    void add(QByteArrayView bytes);
    QByteArray take();

    // The outline of a message file; false when it could not be read.
    static bool readFile(const QString& path, QByteArray& outline);

private:
    void addPiece(QByteArrayView piece, bool endsLine);
    void endLine();

    QByteArray outline_;
    QByteArray line_;        // the current line as far as it is kept
    bool inContent_ = false; // past a header block: only boundary lines are kept
    bool skippingLine_ = false;
};

} // namespace quill::mailkit
