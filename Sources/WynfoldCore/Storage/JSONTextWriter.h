// Writes compact JSON text straight from values, byte for byte as nlohmann-json's dump of the
// same value writes it (the form every stored file has), without building the value first:
// large files are written in a fraction of the time and memory. Members must be written in
// nlohmann-json's key order (ascending bytes), which is the order its objects keep.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace wynfold {

class JSONTextWriter {
public:
    // A writer that keeps what it writes, for `take`.
    JSONTextWriter() = default;
    // A writer that keeps nothing and only compares what it would write with `expected`, which
    // must outlive it: whether a text read from a file is already what writing its value
    // again would make, found without making that text.
    static JSONTextWriter comparingWith(std::string_view expected) {
        JSONTextWriter writer;
        writer.comparing_ = true;
        writer.next_ = expected.data();
        writer.end_ = expected.data() + expected.size();
        return writer;
    }

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    // The key of the next member of the open object.
    void key(std::string_view name);
    // The same for a key known to need no escape (a record's own field name, plain ASCII),
    // written as it is: most of what a stored file holds is such keys.
    void plainKey(std::string_view name) {
        beforeValue();
        put('"');
        put(name);
        put('"');
        put(':');
        afterKey_ = true;
    }

    void text(std::string_view value);
    void boolean(bool value);
    void integer(std::int64_t value);
    void unsignedInteger(std::uint64_t value);
    // A number that is not finite cannot be written: the text is then not to be used.
    void number(double value);

    // Whether every number was finite.
    bool isComplete() const { return complete_; }
    // Makes room for about `bytes` of text at once: growing a large text step by step copies
    // it again and again. Room not written to costs no memory.
    void reserve(std::size_t bytes) { text_.reserve(bytes); }
    std::string take() { return std::move(text_); }
    // For a comparing writer: whether everything written is the expected text, all of it.
    bool matchesExpected() const { return comparing_ && complete_ && !differs_ && next_ == end_; }

private:
    // Every byte goes through these. Comparing costs a branch on a byte that is still in
    // cache: it is done for every setup read at start-up, which must stay well below decoding
    // the setups in the first place.
    void put(char byte) {
        if (!comparing_)
            text_ += byte;
        else if (next_ != end_ && *next_ == byte)
            ++next_;
        else
            differs_ = true;
    }
    void put(std::string_view bytes) {
        if (!comparing_)
            text_ += bytes;
        else if (bytes.empty() || (static_cast<std::size_t>(end_ - next_) >= bytes.size() &&
                                   std::memcmp(next_, bytes.data(), bytes.size()) == 0))
            next_ += bytes.size();
        else
            differs_ = true;
    }
    void open(char bracket) {
        beforeValue();
        put(bracket);
        first_ = true;
    }
    void close(char bracket) {
        put(bracket);
        first_ = false;
    }
    // The separator before a value that is not a member's.
    void beforeValue() {
        if (afterKey_)
            afterKey_ = false;
        else if (!first_)
            put(',');
        first_ = false;
    }
    void quoted(std::string_view value);

    std::string text_;
    bool first_ = true;     // nothing written yet in the open array or object
    bool afterKey_ = false; // a key was written, its value comes next
    bool complete_ = true;
    // A comparing writer's expected text: what is left of it to compare, up to its end.
    bool comparing_ = false;
    bool differs_ = false;
    const char* next_ = nullptr;
    const char* end_ = nullptr;
};

} // namespace wynfold
