// Why a stored JSON text could not be taken: where in the text, and what was wrong there.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace wynfold {

struct JSONDecodingError {
    std::string path; // where the fault is, e.g. "[0].assignments[2].id"; empty for the whole text
    std::string problem; // what is wrong there, e.g. "is not a whole number from 0 to 4294967295"

    std::string description() const { return path.empty() ? problem : path + " " + problem; }
    // Why, in one sentence for the user that names `file`, to follow the sentence that says
    // what could not be read: "/…/setups.json is malformed: [0].id is missing."
    std::string reason(const std::filesystem::path& file) const {
        auto what = description();
        // A problem of the whole text is a sentence of its own: here it goes on one.
        if (what.starts_with("The "))
            what[0] = 't';
        if (!what.ends_with("."))
            what += ".";
        return file.string() + " is malformed: " + what;
    }
    bool operator==(const JSONDecodingError&) const = default;
};

// Thrown inside a decoder to abandon the whole text at the first fault; decoders catch it at
// their boundary and hand back a JSONDecodingError value.
struct JSONDecodingFailure : std::runtime_error {
    explicit JSONDecodingFailure(JSONDecodingError error)
        : std::runtime_error(error.description())
        , error(std::move(error)) {}
    JSONDecodingError error;
};

} // namespace wynfold
