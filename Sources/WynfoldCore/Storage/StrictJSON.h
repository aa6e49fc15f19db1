// Parses a JSON text that comes from another program (the root window's record, the
// window-server library's values) into an nlohmann-json value by the rules stored files are
// read by (StoredJSONDocument): one value and nothing after it, no key twice in one object, no
// NUL byte, and at most a few levels of nesting. Parsing stops at the first fault, in time
// linear in the text. Header-only: the window-server library, which links nothing of ours,
// uses it too.
#pragma once

#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Storage/JSONDecodingError.h"

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace wynfold {

// Every record the system stores is a few levels deep; anything deeper is not one of ours.
inline constexpr std::size_t storedJSONDepthLimit = 64;

namespace strict_json {

// Builds the value from the parser's events and refuses, at once, what a strict reader must not
// take.
class Builder {
public:
    using json = nlohmann::json;

    explicit Builder(std::size_t depthLimit)
        : depthLimit_(depthLimit) {}

    json result;
    std::optional<JSONDecodingError> error;

    bool null() { return put(json(nullptr)); }
    bool boolean(bool value) { return put(json(value)); }
    bool number_integer(json::number_integer_t value) { return put(json(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return put(json(value)); }
    bool number_float(json::number_float_t value, const std::string&) { return put(json(value)); }
    bool string(std::string& value) { return put(json(std::move(value))); }
    // Binary values exist only in the binary formats, never in a JSON text.
    bool binary(json::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(json::object()); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& name) {
        Frame& frame = frames_.back();
        if (frame.container->contains(name))
            return refuse(Place::container, "holds the key \"" + name + "\" twice");
        frame.key = std::move(name);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const json::exception&) {
        if (!error)
            error = JSONDecodingError{"", "The text is not valid JSON."};
        return false;
    }

private:
    struct Frame {
        json* container;
        std::string key; // the member being read, in an object
    };

    enum class Place { container, top };

    // Where the innermost open container is, as a decoder's error would name it, or nothing
    // for a fault of the whole text.
    std::string path(Place place) const {
        std::string text;
        if (place == Place::top)
            return {};
        const auto levels = frames_.size() - 1;
        for (std::size_t level = 0; level < levels; ++level) {
            const Frame& frame = frames_[level];
            // An open child is already the array's last element; the next value is not yet in.
            const bool holdsOpenChild = level + 1 < frames_.size();
            if (frame.container->is_array())
                text +=
                    "[" + std::to_string(frame.container->size() - (holdsOpenChild ? 1 : 0)) + "]";
            else
                text += (text.empty() ? "" : ".") + frame.key;
        }
        return text;
    }

    // Refuses the text for a fault at `place`; at the top the text itself is the subject of
    // the sentence.
    bool refuse(Place place, const std::string& problem) {
        const auto where = path(place);
        error = where.empty() ? JSONDecodingError{"", "The text " + problem + "."}
                              : JSONDecodingError{where, problem};
        return false;
    }

    json* place(json&& value) {
        if (frames_.empty()) {
            result = std::move(value);
            return &result;
        }
        json& container = *frames_.back().container;
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        return &(container[frames_.back().key] = std::move(value));
    }

    bool put(json&& value) {
        place(std::move(value));
        return true;
    }

    bool open(json&& container) {
        if (frames_.size() >= depthLimit_)
            return refuse(Place::top,
                          "is nested more than " + std::to_string(depthLimit_) + " levels deep");
        frames_.push_back(Frame{place(std::move(container)), {}});
        return true;
    }

    bool close() {
        frames_.pop_back();
        return true;
    }

    std::size_t depthLimit_;
    std::vector<Frame> frames_;
};

} // namespace strict_json

// The one JSON value of `text`, or why the text is not one the system takes.
inline Result<nlohmann::json, JSONDecodingError>
parseStrictJSON(std::string_view text, std::size_t depthLimit = storedJSONDepthLimit) {
    // The parser ends its input at a NUL byte and would take what stands before it.
    if (text.find('\0') != std::string_view::npos)
        return failure(JSONDecodingError{"", "The text holds a NUL byte."});
    strict_json::Builder builder(depthLimit);
    // Strict: nothing but white space may follow the value. The parser refuses numbers beyond
    // the range of a 64-bit float (such as 1e400), which could never be written back.
    if (!nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json,
                                   /*strict=*/true)) {
        return failure(
            builder.error.value_or(JSONDecodingError{"", "The text is not valid JSON."}));
    }
    return std::move(builder.result);
}

} // namespace wynfold
