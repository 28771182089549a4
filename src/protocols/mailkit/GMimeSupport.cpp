/*
 * Turns GMime objects into Qt byte arrays by writing them to a memory stream and copying out the
 * result, and sets up GMime with one set of parser options shared by the whole process.
 */
#include "mailkit/GMimeSupport.h"

#include <mutex>

namespace quill::mailkit {

namespace {

QByteArray memoryBytes(GMimeStream* stream) {
    // The array belongs to the stream, which the callers release on return, so the bytes are
    // copied.
    const GByteArray* array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream));
    return QByteArray(reinterpret_cast<const char*>(array->data), qsizetype(array->len));
}

} // namespace

GMimeParserOptions* parserOptions() {
    static std::once_flag once;
    static GMimeParserOptions* options = nullptr;
    std::call_once(once, [] {
        g_mime_init();
        options = g_mime_parser_options_new();
        g_mime_parser_options_set_rfc2047_compliance_mode(options, GMIME_RFC_COMPLIANCE_LOOSE);
        g_mime_parser_options_set_parameter_compliance_mode(options, GMIME_RFC_COMPLIANCE_LOOSE);
        g_mime_parser_options_set_address_compliance_mode(options, GMIME_RFC_COMPLIANCE_LOOSE);
        g_mime_parser_options_set_allow_addresses_without_domain(options, TRUE);
        // Tried in order: a lone byte E9 is invalid UTF-8 and becomes "é" through Windows-1252,
        // which would misread C3 A9 if it came first.
        const char* fallback[] = {"utf-8", "windows-1252", nullptr};
        g_mime_parser_options_set_fallback_charsets(options, fallback);
    });
    return options;
}

QByteArray objectBytes(GMimeObject* object) {
    GRef<GMimeStream> stream(g_mime_stream_mem_new());
    g_mime_object_write_to_stream(object, nullptr, stream.get());
    return memoryBytes(stream.get());
}

QByteArray decodedContent(GMimePart* part) {
    // Borrowed from the part, so no GRef holds it.
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (!content)
        return {};
    GRef<GMimeStream> stream(g_mime_stream_mem_new());
    // Writing through the wrapper is what undoes the transfer encoding.
    g_mime_data_wrapper_write_to_stream(content, stream.get());
    return memoryBytes(stream.get());
}

} // namespace quill::mailkit
