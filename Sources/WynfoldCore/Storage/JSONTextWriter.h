// Writes compact JSON text straight from values, byte for byte as nlohmann-json's dump of the
// same value writes it (the form every stored file has), without building the value first:
// large files are written in a fraction of the time and memory. Members must be written in
// nlohmann-json's key order (ascending bytes), which is the order its objects keep.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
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
    std::string take();

private:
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

    // The text grows in `text_`, of which the first `size_` bytes are written: appending
    // byte by byte to a string checks and terminates it each time, which a large file feels.
    char* room(std::size_t count) {
        if (size_ + count > text_.size())
            text_.resize(std::max(2 * text_.size(), size_ + count + 4096));
        return text_.data() + size_;
    }
    void put(char byte) {
        *room(1) = byte;
        ++size_;
    }
    void put(std::string_view bytes) {
        std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
        size_ += bytes.size();
    }

    std::string text_;
    std::size_t size_ = 0;
    bool first_ = true;     // nothing written yet in the open array or object
    bool afterKey_ = false; // a key was written, its value comes next
    bool complete_ = true;
};

} // namespace wynfold
