// Variables a test sets in its own process's environment, for the programs it starts to
// inherit, put back as they were when the test ends: a variable that was unset is unset again.
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace wynfold::testing {

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() { restore(); }

    // The first set of a name remembers its value before the test.
    void set(const std::string& name, const std::string& value) {
        if (!previous_.contains(name)) {
            const char* before = std::getenv(name.c_str());
            previous_[name] = before ? std::optional<std::string>(before) : std::nullopt;
        }
        setenv(name.c_str(), value.c_str(), 1);
    }

    // Puts every variable set so far back; a later `set` starts over.
    void restore() {
        for (const auto& [name, value] : previous_)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        previous_.clear();
    }

private:
    std::map<std::string, std::optional<std::string>> previous_;
};

} // namespace wynfold::testing
