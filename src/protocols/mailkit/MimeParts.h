#pragma once

// Which parts of a message are its body, its attachments and its related items; the rules are
// set out at the top of MailMessage.cpp.

#include "mailkit/GMimeSupport.h"

#include <vector>

namespace quill::mailkit {

struct MimeParts {
    GMimeObject* body = nullptr; // the part Body() shows, or none
    bool htmlBody = false;
    std::vector<GMimeObject*> attachments;
    std::vector<GMimeObject*> related;
};

// Sorts the leaves of a MIME tree; the pointers borrow from the tree.
MimeParts sortParts(GMimeObject* root);

bool isMultipartRelated(GMimeObject* object);

// The root part of a multipart/related: the part its "start" parameter names, else the first.
GMimeObject* relatedRoot(GMimeMultipart* related);

// The multipart that holds `part` directly somewhere below `root`, with the part's index in it;
// nothing when `part` is `root` itself (or not in the tree).
GMimeMultipart* parentOf(GMimeObject* root, GMimeObject* part, int* index);

} // namespace quill::mailkit
