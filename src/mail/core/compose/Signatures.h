#pragma once

#include "accounts/AccountInfo.h"
#include "compose/SignatureInfo.h"

#include <QString>
#include <vector>

namespace quill {

// The signature merged into a new message. Without signatures or without a sending account
// selected it is empty. The sending account's signature becomes the one last used
// (`selectedIndex`); the signature comes from its file or its text, and counts as HTML only when
// its file ends in ".html" (any case). In HTML mode any other signature is escaped and its line
// feeds become "<br>". Two line feeds follow it.
QString SignatureForCompose(const std::vector<SIGNATURE_INO>& signatures, bool hasSendingAccount,
                            const ACCOUNT_INFO* sendingAccount, bool htmlMode, int32_t& selectedIndex);

// After the signature at `removed` left the list: the accounts that used it use none, and those
// that used a later one keep it at its new position; so does the signature last used
// (`selectedIndex`).
void KeepSignatureChoicesAfterRemoval(std::vector<ACCOUNT_INFO>& accounts, int32_t& selectedIndex,
                                      int removed);

} // namespace quill
