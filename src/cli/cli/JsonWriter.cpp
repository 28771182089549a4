/*
 * Appends JSON text to one byte buffer as the calls arrive, with no tree built first. A stack
 * holds one count for each open container, and beforeValue uses it to place commas, line breaks
 * and indentation for whatever comes next. The caller supplies the structure: each begin is
 * matched by its end, and inside an object a key goes before each value.
 */
#include "cli/JsonWriter.h"

namespace quill::cli {

void JsonWriter::beginObject() {
    begin('{');
}

void JsonWriter::endObject() {
    end('}');
}

void JsonWriter::beginArray() {
    begin('[');
}

void JsonWriter::endArray() {
    end(']');
}

void JsonWriter::key(QStringView name) {
    // The key is counted as the member; the value after it finds afterKey_ set and is not counted
    // again, so a member gets one comma at most.
    beforeValue();
    writeString(name);
    out_.append(": ");
    afterKey_ = true;
}

void JsonWriter::value(QStringView text) {
    beforeValue();
    writeString(text);
}

void JsonWriter::value(int64_t number) {
    beforeValue();
    out_.append(QByteArray::number(static_cast<qlonglong>(number)));
}

void JsonWriter::boolean(bool flag) {
    beforeValue();
    out_.append(flag ? "true" : "false");
}

void JsonWriter::null() {
    beforeValue();
    out_.append("null");
}

void JsonWriter::beforeValue() {
    if (afterKey_) { // the member's value goes on the key's line
        afterKey_ = false;
        return;
    }
    // A value at the top level gets neither comma nor line break.
    if (levels_.empty())
        return;
    if (levels_.back().count++ > 0)
        out_.append(',');
    newLine(levels_.size());
}

void JsonWriter::newLine(size_t depth) {
    out_.append('\n');
    out_.append(QByteArray(static_cast<qsizetype>(depth * 2), ' '));
}

void JsonWriter::begin(char bracket) {
    // Must run before the push, so that the new container counts as an element of its parent and
    // not of itself.
    beforeValue();
    out_.append(bracket);
    levels_.push_back({});
}

void JsonWriter::end(char bracket) {
    const bool empty = levels_.back().count == 0;
    // Popped before the line break, so that the closing bracket is indented like the line that
    // opened the container. A level must be open here.
    levels_.pop_back();
    if (!empty) // an empty container stays on one line: [] or {}
        newLine(levels_.size());
    out_.append(bracket);
}

void JsonWriter::writeString(QStringView text) {
    out_.append('"');
    qsizetype plainFrom = 0; // start of the run of characters that need no escape
    auto flushPlain = [&](qsizetype to) {
        if (to > plainFrom)
            out_.append(text.sliced(plainFrom, to - plainFrom).toUtf8());
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i; // a valid pair stays in the run and becomes one UTF-8 sequence
            continue;
        }
        const bool loneSurrogate = QChar::isSurrogate(c);
        if (!loneSurrogate && c >= 0x20 && c != '"' && c != '\\')
            continue;
        flushPlain(i);
        plainFrom = i + 1;
        switch (c) {
        case '"':
            out_.append("\\\"");
            break;
        case '\\':
            out_.append("\\\\");
            break;
        case '\n':
            out_.append("\\n");
            break;
        case '\r':
            out_.append("\\r");
            break;
        case '\t':
            out_.append("\\t");
            break;
        case '\b':
            out_.append("\\b");
            break;
        case '\f':
            out_.append("\\f");
            break;
        default:
            out_.append("\\u").append(QByteArray::number(c, 16).rightJustified(4, '0'));
        }
    }
    flushPlain(text.size());
    out_.append('"');
}

} // namespace quill::cli
