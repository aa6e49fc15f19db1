// The user defaults of one domain: typed values by key, in memory for tests or kept in one
// JSON file per domain. A read with the wrong kind answers absent, never a converted value.
#pragma once

#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Storage/DefaultsValue.h"
#include "WynfoldCore/Storage/PersistenceError.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace wynfold {

class UserDefaults {
public:
    // A store that lives only as long as this object.
    static UserDefaults inMemory(std::string domain);
    // The domain's file in `folder` ("<domain>.json"). A file that cannot be read or decoded is
    // reported by `loadProblem`, left as it is until the first change (or
    // `keepUnreadableFileAside`), and then kept beside the new file as
    // "<domain>.json.unreadable" (numbered when earlier copies are kept) rather than overwritten.
    static UserDefaults persistent(std::string domain, const std::filesystem::path& folder);

    const std::string& domain() const { return domain_; }
    // Why the stored values could not be read, when they could not.
    const std::optional<std::string>& loadProblem() const { return loadProblem_; }
    // Moves the unreadable file to its kept name now, so that the user can be told where it is.
    // Does nothing when the file was read or has been kept already.
    Result<void, PersistenceError> keepUnreadableFileAside();
    // Where the unreadable file was kept, once it was.
    const std::optional<std::filesystem::path>& keptUnreadableFile() const {
        return keptUnreadableFile_;
    }

    std::optional<DefaultsValue> object(std::string_view key) const;
    std::optional<bool> boolean(std::string_view key) const;
    std::optional<std::int64_t> integer(std::string_view key) const;
    std::optional<double> floatingPoint(std::string_view key) const;
    std::optional<std::string> text(std::string_view key) const;
    std::optional<Date> date(std::string_view key) const;
    std::optional<DefaultsData> data(std::string_view key) const;
    std::optional<DefaultsArray> array(std::string_view key) const;
    std::optional<DefaultsDictionary> dictionary(std::string_view key) const;
    // Every value of the domain, for copying a whole domain.
    const DefaultsDictionary& dictionaryRepresentation() const { return values_; }

    // Changes memory only when the file (if any) was written.
    Result<void, PersistenceError> set(std::string_view key, DefaultsValue value);
    Result<void, PersistenceError> remove(std::string_view key);

private:
    UserDefaults(std::string domain, std::optional<std::filesystem::path> file)
        : domain_(std::move(domain))
        , file_(std::move(file)) {}

    template <class T> std::optional<T> typed(std::string_view key) const;
    Result<void, PersistenceError> store(const DefaultsDictionary& values);

    std::string domain_;
    std::optional<std::filesystem::path> file_;
    DefaultsDictionary values_;
    std::optional<std::string> loadProblem_;
    bool unreadableFileHandled_ = false;
    std::optional<std::filesystem::path> keptUnreadableFile_;
};

} // namespace wynfold
