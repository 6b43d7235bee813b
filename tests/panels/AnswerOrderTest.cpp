// Pairing answers with the requests they answer when the link keeps one waiting callback: the
// oldest ticket of the current connection goes to each answer; tickets of an earlier connection
// and tickets waiting past the time-out are taken as lost.
#include <gtest/gtest.h>

#include "panels/ranks/AnswerOrder.h"

namespace {

InFlightGuard::Now At(double time, std::uint64_t connectSeq = 1) {
    InFlightGuard::Now now;
    now.time = time;
    now.connectSeq = connectSeq;
    return now;
}

} // namespace

TEST(AnswerOrder, EachAnswerTakesTheOldestTicketStillWaiting) {
    AnswerOrder<int> order;
    order.Asked(1, At(0));
    order.Asked(2, At(1));
    EXPECT_EQ(order.Answered(At(2)), 1);
    EXPECT_EQ(order.Answered(At(2)), 2);
    // An answer nobody asked for pairs with nothing.
    EXPECT_EQ(order.Answered(At(2)), std::nullopt);
}

TEST(AnswerOrder, TicketsOfAnEarlierConnectionOrPastTheTimeOutAreLost) {
    AnswerOrder<int> order;
    order.Asked(1, At(0, 1));
    order.Asked(2, At(0, 2));
    EXPECT_EQ(order.Answered(At(1, 2)), 2) << "the request sent before the reconnect is never answered";

    order.Asked(3, At(0, 2));
    order.Asked(4, At(AnswerOrder<int>::kTimeoutSeconds, 2));
    EXPECT_EQ(order.Answered(At(AnswerOrder<int>::kTimeoutSeconds + 1, 2)), 4);
}
