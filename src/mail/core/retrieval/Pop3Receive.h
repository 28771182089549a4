#pragma once

#include "retrieval/ReceivePass.h"

namespace quill {

// Receives one POP3 account. Each message is streamed into a temporary file in the account's
// Inbox, then moved into its folder together with its index row, its unique id is recorded
// (StoredUidls), and only then is it deleted on the server (unless the account leaves copies).
// Messages already recorded are not stored again. The first failure ends the account's work.
AccountOutcome ReceivePop3Account(const ACCOUNT_INFO& account, const QString& password,
                                  const ReceiveContext& context);

} // namespace quill
