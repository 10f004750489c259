// Listener lists: ids, and what happens when listeners change while the event runs.

#include "engine/ui/UiEvent.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

TEST(UiEvent, ListenersRunInOrderAndGoByTheirId) {
    UiEvent<int> event;
    std::string calls;
    const ListenerId a = event.AddListener([&](int v) { calls += "a" + std::to_string(v); });
    event.AddListener([&](int v) { calls += "b" + std::to_string(v); });
    // 0 is never a real id here, which lets a handler use a zero id to mean "not registered yet".
    EXPECT_NE(a, 0);
    event.Invoke(1);
    EXPECT_TRUE(event.RemoveListener(a));
    EXPECT_FALSE(event.RemoveListener(a)) << "already gone";
    EXPECT_FALSE(event.RemoveListener(12345));
    event.Invoke(2);
    EXPECT_EQ(calls, "a1b1b2");
    event.RemoveAllListeners();
    event.Invoke(3);
    EXPECT_EQ(calls, "a1b1b2");
    EXPECT_EQ(event.listenerCount(), 0u);
}

TEST(UiEvent, ChangesDuringAnInvokeTakeEffectAsAHandlerMeansThem) {
    UiEvent<> event;
    std::string calls;
    // Captured by reference, because the first handler is registered before the id it has to
    // remove exists.
    ListenerId second = 0;
    ListenerId added = 0;
    event.AddListener([&] {
        calls += "1";
        event.RemoveListener(second);  // not called any more, not even now
        // The guard keeps the second Invoke from adding another "N", so the log ends at "1313N"
        // and three listeners remain: the first, the third and the added one.
        if (!added) added = event.AddListener([&] { calls += "N"; });  // first called next time
    });
    second = event.AddListener([&] { calls += "2"; });
    event.AddListener([&] { calls += "3"; });
    event.Invoke();
    EXPECT_EQ(calls, "13");
    event.Invoke();
    EXPECT_EQ(calls, "1313N");
    EXPECT_EQ(event.listenerCount(), 3u);
}

TEST(UiEvent, AHandlerMayClearTheListOrInvokeAgain) {
    UiEvent<int> event;
    std::string calls;
    event.AddListener([&](int depth) {
        calls += "(" + std::to_string(depth);
        // The nested call runs the whole list before this handler goes on. Invoke(0) opens
        // "(0(1(2)", then b2 and b1 follow as the inner calls finish, and b0 comes last.
        if (depth < 2) event.Invoke(depth + 1);  // a value change made inside its own handler
        calls += ")";
    });
    event.AddListener([&](int depth) {
        calls += "b" + std::to_string(depth);
        // Only the outermost call clears the list, after both inner calls have ended. The second
        // Invoke(0) then finds nobody, and the string stays the same.
        if (depth == 0) event.RemoveAllListeners();
    });
    event.Invoke(0);
    EXPECT_EQ(calls, "(0(1(2)b2)b1)b0");
    EXPECT_EQ(event.listenerCount(), 0u);
    event.Invoke(0);
    EXPECT_EQ(calls, "(0(1(2)b2)b1)b0");
}

}  // namespace
