/*
 * Walks one list of items with a refusing MemberReader and then with a mending one, to check that
 * the nested element readers behave like their owner. A generic callback serves both and asks each
 * Item for a count member that the stream does not hold.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nrbf/NrbfMemberReader.h"
#include "engine/nrbf/NrbfReader.h"
#include "tests/engine/nrbf/NrbfTestStreams.h"

namespace {

using namespace engine::nrbf;

// Neither binding has a refusing reader inside list elements: the element readers must refuse
// as their owner does, and name the member with the element's place.
TEST(NrbfMemberReader, ElementReadersTakeTheOwnersRulesAndPlace) {
    const std::vector<uint8_t> bytes = nrbf_test::ItemListStream();
    const auto graph = ReadFlatGraph(bytes);
    ASSERT_TRUE(graph.ok()) << graph.error().message;
    const ClassView& list = *graph->ClassAt(graph->root);
    const auto readItems = [&](MemberReader& m) {
        std::vector<std::string> labels;
        const auto view = m.ListAt("items", Value::Reference(graph->root));
        EXPECT_TRUE(view.has_value());
        // The view covers the two used elements and not the two null slots behind them, so no
        // nulls are counted.
        const size_t nulls = m.Objects("items", view->elements(), "Item", [&](size_t, auto& item) {
            std::string label;
            int32_t count = -1;
            item.String("label", label);
            item.Int("count", count);
            labels.push_back(label);
            EXPECT_EQ(count, -1);
        });
        EXPECT_EQ(nulls, 0u);
        return labels;
    };

    MemberReader refusing(*graph, list);
    // The first label is read before its count fails, so it is still collected; the second item is
    // not visited.
    EXPECT_EQ(readItems(refusing), std::vector<std::string>{"shared"});
    ASSERT_TRUE(refusing.error().has_value());
    EXPECT_EQ(refusing.error()->message, "member items[0].count is missing");

    std::vector<std::string> repairs;
    MemberReader mending(*graph, list, repairs);
    // Here the missing count keeps its -1 default and the walk goes on, with no repair noted.
    EXPECT_EQ(readItems(mending), (std::vector<std::string>{"shared", "shared"}));
    EXPECT_FALSE(mending.error().has_value());
    EXPECT_TRUE(repairs.empty());
}

}  // namespace
