// Writes compact JSON text straight from values, byte for byte as nlohmann-json's dump of the
// same value writes it (the form every stored file has), without building the value first:
// large files are written in a fraction of the time and memory. Members must be written in
// nlohmann-json's key order (ascending bytes), which is the order its objects keep.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wynfold {

class JSONTextWriter {
public:
    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    // The key of the next member of the open object.
    void key(std::string_view name);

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

private:
    void open(char bracket) {
        beforeValue();
        text_ += bracket;
        first_ = true;
    }
    void close(char bracket) {
        text_ += bracket;
        first_ = false;
    }
    // The separator before a value that is not a member's.
    void beforeValue() {
        if (afterKey_)
            afterKey_ = false;
        else if (!first_)
            text_ += ',';
        first_ = false;
    }
    void quoted(std::string_view value);

    std::string text_;
    bool first_ = true;     // nothing written yet in the open array or object
    bool afterKey_ = false; // a key was written, its value comes next
    bool complete_ = true;
};

} // namespace wynfold
