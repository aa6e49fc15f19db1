// The list of frequently asked questions: one card per group, each question folding open to
// its answer, one question open at a time.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"

#include <QWidget>
#include <map>
#include <optional>
#include <string>

namespace wynfold::ui {

class DisclosureGroup;

class FAQView final : public QWidget {
    Q_OBJECT

public:
    explicit FAQView(WynfoldModel& model, QWidget* parent = nullptr);

    const std::optional<std::string>& expandedQuestion() const { return expanded_; }
    DisclosureGroup& question(const std::string& id) const { return *questions_.at(id); }
    // Every question closed, as when the list is first shown.
    void collapseAll();

private:
    void questionToggled(const std::string& id, bool opened);

    std::optional<std::string> expanded_;
    std::map<std::string, DisclosureGroup*> questions_;
};

} // namespace wynfold::ui
