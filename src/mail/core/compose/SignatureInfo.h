#pragma once

#include <QString>
#include <cstdint>

namespace quill {

// One signature for new messages.
struct SIGNATURE_INO {
    QString signatureName;
    QString signatureFile;
    QString signatureText;
    int32_t useFile = 0; // 1: the text comes from signatureFile

    bool operator==(const SIGNATURE_INO&) const = default;
};

} // namespace quill
