#include "search/SearchText.h"

#include "archive/Windows1252.h"
#include "mailkit/TextDecoding.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <string_view>

namespace quill {

namespace {

// Writes the simple case folding of `size` UTF-16 code units, given one by one by `unit`, into
// out; simple folding keeps a character in its plane, so the length stays. Returns whether the
// text holds "=?", the start of an encoded word.
template <class Unit> bool foldUnits(std::u16string& out, qsizetype size, Unit unit) {
    out.resize(size_t(size));
    char16_t* folded = out.data();
    bool encodedWord = false;
    char16_t previous = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = unit(i);
        if (c < 0x80) {
            folded[i] = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
            encodedWord |= c == u'?' && previous == u'=';
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(unit(i + 1))) {
            const char32_t point = QChar::toCaseFolded(QChar::surrogateToUcs4(c, unit(i + 1)));
            folded[i] = QChar::highSurrogate(point);
            folded[++i] = QChar::lowSurrogate(point);
        } else {
            folded[i] = static_cast<char16_t>(QChar::toCaseFolded(char32_t(c)));
        }
        previous = c;
    }
    return encodedWord;
}

bool foldInto(std::u16string& out, QStringView text) {
    return foldUnits(out, text.size(), [text](qsizetype i) { return text[i].unicode(); });
}

} // namespace

SearchText::SearchText(const QString& text) {
    foldInto(needle_, text);
    asciiNeedle_ = std::all_of(needle_.begin(), needle_.end(), [](char16_t c) { return c < 0x80; });
}

namespace {
char16_t unitAt(const char* units, qsizetype i) {
    return qFromLittleEndian<char16_t>(units + 2 * i);
}
char16_t asciiFolded(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}
} // namespace

std::optional<bool> SearchText::asciiMatch(const char* units, qsizetype size) const {
    const qsizetype length = qsizetype(needle_.size());
    if (size < length)
        return false; // folding keeps the length, and decoding encoded words only shortens
    // The needle at position `at`; nothing when a unit there is not ASCII.
    const auto matchesAt = [&](qsizetype at) -> std::optional<bool> {
        for (qsizetype j = 0; j < length; ++j) {
            const char16_t c = unitAt(units, at + j);
            if (c >= 0x80)
                return std::nullopt;
            if (asciiFolded(c) != needle_[size_t(j)])
                return false;
        }
        return true;
    };
    const char16_t first = needle_.front();
    const char16_t last = needle_.back();
    const qsizetype lastPosition = size - length; // the needle can start at 0..lastPosition
    qsizetype at = 0;
#ifdef __SSE2__
    // Units that are not ASCII or are a "?", gathered on the way (any lane not zero).
    const __m128i high = _mm_set1_epi16(short(0xFF80));
    const __m128i question = _mm_set1_epi16('?');
    __m128i other = _mm_setzero_si128();
    // Eight starting positions at a time: those whose unit is the needle's first character and
    // whose unit length - 1 further on is its last one, either in either case (a letter's case
    // bit set; for other characters the bit may give a candidate that the comparison drops).
    const __m128i caseBit = _mm_set1_epi16(0x20);
    const __m128i firstWanted = _mm_set1_epi16(short(first | 0x20));
    const __m128i lastWanted = _mm_set1_epi16(short(last | 0x20));
    const qsizetype positions = lastPosition + 1;
    const auto eightFrom = [&](qsizetype from) -> std::optional<bool> {
        const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 2 * from));
        const __m128i tail =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 2 * (from + length - 1)));
        other = _mm_or_si128(other, _mm_or_si128(_mm_and_si128(head, high), _mm_cmpeq_epi16(head, question)));
        int candidates =
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(_mm_or_si128(head, caseBit), firstWanted),
                                            _mm_cmpeq_epi16(_mm_or_si128(tail, caseBit), lastWanted)));
        while (candidates) {
            const qsizetype start = from + std::countr_zero(unsigned(candidates)) / 2;
            candidates &= candidates - 1;
            candidates &= candidates - 1; // two mask bits per unit
            if (const std::optional<bool> found = matchesAt(start); !found || *found)
                return found;
        }
        return false;
    };
    for (; at + 8 <= positions; at += 8)
        if (const std::optional<bool> found = eightFrom(at); !found || *found)
            return found;
    // The last few positions as the last eight, again looking at some that held no match.
    if (at < positions && positions >= 8) {
        if (const std::optional<bool> found = eightFrom(positions - 8); !found || *found)
            return found;
        at = positions;
    }
#endif
    const qsizetype checked = at;
    for (; at <= lastPosition; ++at) {
        if (asciiFolded(unitAt(units, at)) != first || asciiFolded(unitAt(units, at + length - 1)) != last)
            continue;
        if (const std::optional<bool> found = matchesAt(at); !found || *found)
            return found;
    }
    // Not found: the answer holds for a field of ASCII alone, without the "?" of an encoded word.
    // The units before `checked` were looked at with the starting positions.
    qsizetype i = checked;
#ifdef __SSE2__
    const auto gather = [&](qsizetype from) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 2 * from));
        other = _mm_or_si128(other, _mm_or_si128(_mm_and_si128(v, high), _mm_cmpeq_epi16(v, question)));
    };
    for (; i + 8 <= size; i += 8)
        gather(i);
    if (i < size && size >= 8) {
        gather(size - 8);
        i = size;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(other, _mm_setzero_si128())) != 0xFFFF)
        return std::nullopt;
#endif
    for (; i < size; ++i) {
        const char16_t c = unitAt(units, i);
        if (c >= 0x80 || c == u'?')
            return std::nullopt;
    }
    return false;
}

bool SearchText::scratchHoldsNeedle() const {
    return std::u16string_view(scratch_).find(needle_) != std::u16string_view::npos;
}

bool SearchText::decodedMatches(const QString& text) const {
    foldInto(scratch_, mailkit::decodeHeaderText(text));
    return scratchHoldsNeedle();
}

bool SearchText::matches(QStringView text) const {
    if (needle_.empty())
        return false;
    const bool encodedWords = foldInto(scratch_, text);
    if (scratchHoldsNeedle())
        return true;
    return encodedWords && decodedMatches(text.toString());
}

bool SearchText::matches(const StoredText& text) const {
    if (needle_.empty())
        return false;
    if (!text.unicode)
        return matches(decodeWindows1252(text.bytes));
    const char* bytes = text.bytes.data();
    const qsizetype size = text.bytes.size() / 2;
    if (asciiNeedle_)
        if (const std::optional<bool> found = asciiMatch(bytes, size))
            return *found;
    const bool encodedWords = foldUnits(
        scratch_, size, [bytes](qsizetype i) { return qFromLittleEndian<char16_t>(bytes + 2 * i); });
    if (scratchHoldsNeedle())
        return true;
    if (!encodedWords)
        return false;
    QString original(size, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(bytes, size, original.data());
    return decodedMatches(original);
}

bool SearchText::matches(const MAIL_INFO& row) const {
    return matches(QStringView(row.subject)) || matches(QStringView(row.from)) ||
           matches(QStringView(row.to));
}

} // namespace quill
