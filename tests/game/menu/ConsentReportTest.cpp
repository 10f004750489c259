/*
 * Builds a consent request for both decisions and compares its body, address and headers exactly.
 */
#include <gtest/gtest.h>

#include "game/menu/ConsentReport.h"

namespace {

TEST(ConsentReport, TheBodyNamesTheDeviceTheDecisionAndBothNoticesInOrder)
{
    // The body is compared as text, so key order and spacing count. In these raw strings the
    // backslashes are real characters: the id contains plain quotes, which must arrive escaped in
    // the JSON. Only the consent value differs between the rows.
    const std::pair<bool, const char*> cases[] = {
        {true,
         R"({"preferences":{"consent":true},"subject":{"id":"dev-1 \"x\"","verified":false},)"
         R"("legal_notices":[{"identifier":"privacy_policy"},{"identifier":"consent"}]})"},
        {false,
         R"({"preferences":{"consent":false},"subject":{"id":"dev-1 \"x\"","verified":false},)"
         R"("legal_notices":[{"identifier":"privacy_policy"},{"identifier":"consent"}]})"},
    };
    for (const auto& [approved, body] : cases) {
        const auto request = ConsentReport::Build(approved, "dev-1 \"x\"", "https://c.example/consent/", "abc123");
        EXPECT_EQ(request.body, body);
        EXPECT_EQ(request.url, "https://c.example/consent/");
        using Header = std::pair<std::string, std::string>;
        EXPECT_EQ(request.headers, (std::vector<Header>{{"content-type", "application/json"}, {"ApiKey", "abc123"}}));
    }
}

}  // namespace
