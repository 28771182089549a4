// The composer's text conversions and merges on any text: HTML to text and back, the signature and
// the template merged into a new message. No crash and no endless loop (libFuzzer's -timeout).
#include "FuzzSupport.h"
#include "accounts/AccountInfo.h"
#include "compose/Signatures.h"
#include "compose/Templates.h"
#include "compose/TextConversion.h"

using namespace quill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QByteArray> parts = fuzz::fields(data, size, 3);
    const QString html = QString::fromUtf8(parts[0]);
    const QString text = QString::fromUtf8(parts[1]);
    HtmlToPlainText(html);
    EditorHtmlToText(html);
    PlainTextToHtmlLines(text);
    PlainTextToHtmlDocument(text);
    ParsePointSize(text, u',');
    FormatPointSize(float(size % 100) / 4.0f, u'.');

    // The template from the fuzzer (a file of the template folder), the signature as text or HTML.
    const QString folder = fuzz::scratchFolder() + "/templates";
    QDir().mkpath(folder);
    fuzz::scratchFile("templates/Fuzz.html", parts[2]);
    ACCOUNT_INFO account;
    account.accountName = "Fuzz";
    account.templateName = "Fuzz";
    account.signatureIndex = 0;
    SIGNATURE_INO signature;
    signature.signatureName = "Fuzz";
    signature.signatureText = text;
    int32_t selected = -1;
    for (const bool htmlMode : {false, true}) {
        const QString merged = SignatureForCompose({signature}, true, &account, htmlMode, selected);
        MergeTemplate(&account, merged, {folder}, html);
    }
    MergeTemplate(nullptr, text, {folder});
    return 0;
}
