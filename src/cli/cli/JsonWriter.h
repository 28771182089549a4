#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace quill::cli {

// Writes pretty-printed JSON (2-space indentation) with object members in the order they are
// written, which QJsonDocument cannot do. Texts come out as UTF-8; a lone surrogate, which UTF-8
// cannot carry, is written as a \u escape so that the text survives a round trip.
class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();

    // Inside an object: the name of the member whose value is written next.
    void key(QStringView name);

    void value(QStringView text);
    void value(int64_t number);
    void boolean(bool flag);
    void null();

    const QByteArray& bytes() const { return out_; }

private:
    struct Level {
        int count = 0; // values written so far
    };

    // Separator and indentation before the next array element or object member.
    void beforeValue();
    void newLine(size_t depth);
    void begin(char bracket);
    void end(char bracket);
    void writeString(QStringView text);

    QByteArray out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

} // namespace quill::cli
