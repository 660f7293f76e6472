#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/NrbfValue.h"

namespace engine::nrbf {

// Object ids to object indices, looked up once per record and so kept inline. Writers number
// objects from 1 upward, so small ids go into a table indexed by id; only unusual ones
// (negative, or far beyond the stream's size) are hashed.
class ObjectIds {
public:
    // `expected` ids are made room for at once.
    explicit ObjectIds(size_t denseLimit, size_t expected = 0) : denseLimit_(denseLimit) {
        dense_.assign(std::min(denseLimit, expected), kNone);
    }

    [[gnu::always_inline]] bool Add(int32_t id, ObjectIndex index) {
        if (id >= 0 && static_cast<size_t>(id) < denseLimit_) {
            const auto slot = static_cast<size_t>(id);
            if (slot >= dense_.size()) {
                dense_.resize(std::min(denseLimit_, std::max(slot + 1, dense_.size() * 2)), kNone);
            }
            if (dense_[slot] != kNone) {
                return false;
            }
            dense_[slot] = index;
            return true;
        }
        return sparse_.emplace(id, index).second;
    }

    [[gnu::always_inline]] std::optional<ObjectIndex> Find(int32_t id) const {
        if (id >= 0 && static_cast<size_t>(id) < denseLimit_) {
            const auto slot = static_cast<size_t>(id);
            if (slot < dense_.size() && dense_[slot] != kNone) {
                return dense_[slot];
            }
            return std::nullopt;
        }
        const auto found = sparse_.find(id);
        return found == sparse_.end() ? std::nullopt : std::optional<ObjectIndex>(found->second);
    }

private:
    static constexpr ObjectIndex kNone = static_cast<ObjectIndex>(-1);

    size_t denseLimit_;
    std::vector<ObjectIndex> dense_;
    std::unordered_map<int32_t, ObjectIndex> sparse_;
};

}  // namespace engine::nrbf
