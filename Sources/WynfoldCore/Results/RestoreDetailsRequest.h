// The request that opens the restore-details view for one result, optionally at one category.
#pragma once

#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Results/RestoreResult.h"
#include "WynfoldCore/Results/RestoreResultCategory.h"

#include <optional>

namespace wynfold {

struct RestoreDetailsRequest {
    UUID id = UUID::random();
    RestoreResult result;
    std::optional<RestoreResultCategory> category; // absent: every category

    bool operator==(const RestoreDetailsRequest&) const = default;
};

} // namespace wynfold
