/*
 * Keeps the unfinished purchases and the next transaction number, and moves them to and from a
 * JSON file. Load reads the text and passes it through FromJson, falling back to an empty record;
 * Save writes what ToJson gives. Add and Remove change memory only, so the caller has to call Save
 * afterwards.
 */
#include "services/store/TestStoreTransactions.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/io/DataFolder.h"
#include "engine/platform/Log.h"

namespace services::store {

namespace {

using Read = engine::Result<TestStoreTransactions>;

}  // namespace

TestStoreTransactions TestStoreTransactions::Load() {
    engine::DataFolder& folder = engine::DataFolder::Default();
    // A missing file is normal before the first save, so it is not logged as an error.
    if (!folder.Exists(kFileName)) {
        return {};
    }
    const engine::Result<std::string> text = folder.ReadText(kFileName);
    if (!text) {
        engine::Log::Error("test store: cannot read its transactions: " + text.error());
        return {};
    }
    Read record = FromJson(*text);
    if (!record) {
        engine::Log::Error("test store: its transactions file is unreadable (" + record.error() +
                           "); purchases it held are not handed over again");
        return {};
    }
    return std::move(record).value();
}

engine::Status TestStoreTransactions::Save() const {
    return engine::DataFolder::Default().WriteAtomic(kFileName, ToJson());
}

std::string TestStoreTransactions::Add(const std::string& productId) {
    // With nextTransaction at 3 this gives "test-3" and leaves 4. Remove does not lower the
    // number, so finishing a purchase does not free its id.
    std::string id = "test-" + std::to_string(nextTransaction++);
    unfinished.push_back({id, productId});
    return id;
}

// The pointer leads into unfinished, so a later Add or Remove may leave it dangling.
const TestStoreTransactions::Entry* TestStoreTransactions::Find(
    std::string_view transactionId) const {
    const auto found = std::find_if(unfinished.begin(), unfinished.end(), [&](const Entry& e) {
        return e.transactionId == transactionId;
    });
    return found == unfinished.end() ? nullptr : &*found;
}

bool TestStoreTransactions::Remove(std::string_view transactionId) {
    const auto before = unfinished.size();
    std::erase_if(unfinished, [&](const Entry& e) { return e.transactionId == transactionId; });
    return unfinished.size() != before;
}

std::string TestStoreTransactions::ToJson() const {
    nlohmann::json entries = nlohmann::json::array();
    for (const Entry& entry : unfinished) {
        entries.push_back({{"transactionId", entry.transactionId}, {"productId", entry.productId}});
    }
    const nlohmann::json root = {{"nextTransaction", nextTransaction}, {"unfinished", entries}};
    return root.dump(2) + "\n";
}

Read TestStoreTransactions::FromJson(std::string_view text) {
    // The false turns parse exceptions off; malformed text comes back as a discarded value, tested
    // next.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return Read::Fail("not a JSON object");
    }
    TestStoreTransactions record;
    const auto next = root.find("nextTransaction");
    // Numbering starts at 1, so 0 and negatives are refused, as are 3.5 and the string "3".
    if (next == root.end() || !next->is_number_integer() || next->get<int64_t>() < 1) {
        return Read::Fail("no transaction number");
    }
    record.nextTransaction = next->get<int64_t>();
    const auto entries = root.find("unfinished");
    if (entries == root.end() || !entries->is_array()) {
        return Read::Fail("no list of unfinished transactions");
    }
    for (const nlohmann::json& entry : *entries) {
        // For an entry that is no object both become end(), and the check below returns before
        // either is dereferenced.
        const auto id = entry.is_object() ? entry.find("transactionId") : entry.end();
        const auto product = entry.is_object() ? entry.find("productId") : entry.end();
        if (!entry.is_object() || id == entry.end() || !id->is_string() || product == entry.end() ||
            !product->is_string()) {
            // One bad entry fails the whole record, so the caller never gets a partly read list.
            return Read::Fail("an unfinished transaction without its id or product");
        }
        record.unfinished.push_back({id->get<std::string>(), product->get<std::string>()});
    }
    return Read::Ok(std::move(record));
}

}  // namespace services::store
