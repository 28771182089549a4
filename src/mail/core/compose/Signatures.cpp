/*
 * Picks the signature that goes into a new message and corrects stored choices after one is
 * deleted. A choice is a position in the signature list, held by each account and by the last-used
 * selection, so both functions treat a position outside the list as no signature.
 */
#include "compose/Signatures.h"

#include "compose/TextConversion.h"
#include "compose/TextFiles.h"

namespace quill {

QString SignatureForCompose(const std::vector<SIGNATURE_INO>& signatures, bool hasSendingAccount,
                            const ACCOUNT_INFO* sendingAccount, bool htmlMode, int32_t& selectedIndex) {
    if (signatures.empty() || !hasSendingAccount)
        return {};
    if (sendingAccount)
        selectedIndex = sendingAccount->signatureIndex;
    QString text;
    bool isHtml = false;
    if (selectedIndex >= 0 && size_t(selectedIndex) < signatures.size()) {
        const SIGNATURE_INO& signature = signatures[size_t(selectedIndex)];
        if (signature.useFile != 0) {
            text = ReadTextFile(signature.signatureFile);
            isHtml = signature.signatureFile.toLower().endsWith(QLatin1String(".html"));
        } else {
            text = signature.signatureText;
        }
    }
    // An HTML signature file goes in as it stands; escaping it would show its tags as text.
    if (htmlMode && !isHtml)
        text = PlainTextToHtmlLines(text);
    return text + QLatin1String("\n\n");
}

void KeepSignatureChoicesAfterRemoval(std::vector<ACCOUNT_INFO>& accounts, int32_t& selectedIndex,
                                      int removed) {
    // With 2 removed, a choice of 2 becomes -1, 3 becomes 2 and 1 stays.
    const auto keep = [removed](int32_t& index) {
        if (index == removed)
            index = -1;
        else if (index > removed)
            --index;
    };
    for (ACCOUNT_INFO& account : accounts)
        keep(account.signatureIndex);
    keep(selectedIndex);
}

} // namespace quill
