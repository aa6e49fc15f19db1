#include "WynfoldCore/Storage/UserDefaults.h"

#include "WynfoldCore/Storage/DefaultsFile.h"
#include "WynfoldCore/Storage/FileReading.h"
#include "WynfoldCore/Storage/UnreadableFileKeeping.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

namespace wynfold {

UserDefaults UserDefaults::inMemory(std::string domain) {
    return UserDefaults(std::move(domain), std::nullopt);
}

UserDefaults UserDefaults::persistent(std::string domain, const std::filesystem::path& folder) {
    auto file = folder / (domain + ".json");
    UserDefaults defaults(std::move(domain), file);
    const auto bytes = readWholeFile(file, smallStoredFileLimit);
    if (!bytes) {
        defaults.loadProblem_ =
            "The settings file could not be read: " + bytes.error().description();
        return defaults;
    }
    if (!bytes.value())
        return defaults;
    auto values = DefaultsFile::decode(**bytes);
    if (!values) {
        defaults.loadProblem_ =
            "The settings file " + file.string() + " is malformed: " + values.error().description();
        return defaults;
    }
    defaults.values_ = std::move(values.value());
    return defaults;
}

std::optional<DefaultsValue> UserDefaults::object(std::string_view key) const {
    const auto found = values_.find(std::string(key));
    if (found == values_.end())
        return std::nullopt;
    return found->second;
}

template <class T> std::optional<T> UserDefaults::typed(std::string_view key) const {
    const auto found = values_.find(std::string(key));
    if (found == values_.end())
        return std::nullopt;
    if (const auto* value = found->second.as<T>())
        return *value;
    return std::nullopt;
}

std::optional<bool> UserDefaults::boolean(std::string_view key) const {
    return typed<bool>(key);
}
std::optional<std::int64_t> UserDefaults::integer(std::string_view key) const {
    return typed<std::int64_t>(key);
}
std::optional<double> UserDefaults::floatingPoint(std::string_view key) const {
    return typed<double>(key);
}
std::optional<std::string> UserDefaults::text(std::string_view key) const {
    return typed<std::string>(key);
}
std::optional<Date> UserDefaults::date(std::string_view key) const {
    return typed<Date>(key);
}
std::optional<DefaultsData> UserDefaults::data(std::string_view key) const {
    return typed<DefaultsData>(key);
}
std::optional<DefaultsArray> UserDefaults::array(std::string_view key) const {
    return typed<DefaultsArray>(key);
}
std::optional<DefaultsDictionary> UserDefaults::dictionary(std::string_view key) const {
    return typed<DefaultsDictionary>(key);
}

Result<void, PersistenceError> UserDefaults::set(std::string_view key, DefaultsValue value) {
    auto changed = values_;
    changed.insert_or_assign(std::string(key), std::move(value));
    return store(changed);
}

Result<void, PersistenceError> UserDefaults::remove(std::string_view key) {
    if (!values_.contains(std::string(key)))
        return {};
    auto changed = values_;
    changed.erase(std::string(key));
    return store(changed);
}

Result<void, PersistenceError> UserDefaults::keepUnreadableFileAside() {
    if (!file_ || !loadProblem_ || unreadableFileHandled_)
        return {};
    auto kept = keepUnreadableFile(*file_);
    if (!kept)
        return failure(kept.error());
    keptUnreadableFile_ = *kept;
    unreadableFileHandled_ = true;
    return {};
}

Result<void, PersistenceError> UserDefaults::store(const DefaultsDictionary& values) {
    if (file_) {
        // An unreadable file is kept aside once, so the user's old values can still be rescued.
        if (auto kept = keepUnreadableFileAside(); !kept)
            return kept;
        if (auto written = WynfoldPersistence::write(DefaultsFile::encode(values), *file_,
                                                     DefaultsFile::storedKind());
            !written)
            return written;
    }
    values_ = values;
    return {};
}

} // namespace wynfold
