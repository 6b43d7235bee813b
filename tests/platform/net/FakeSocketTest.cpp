#include <gtest/gtest.h>

#include "tests/support/FakeSocket.h"

using engine::net::WebSocketState;
using testing_support::FakeSocket;
using testing_support::FakeSocketFactory;

TEST(FakeSocket, SendsOnlyWhileOpenAndForgetsDestroyedSockets) {
    FakeSocketFactory factory;
    auto make = factory.Factory();
    auto first = make("wss://game.example/api/ws");
    auto second = make("wss://game.example/api/ws");
    ASSERT_EQ(factory.Count(), 2);
    FakeSocket* fake = factory.Last();
    ASSERT_EQ(fake, second.get());

    std::vector<std::string> events;
    second->OnOpen = [&] { events.push_back("open"); };
    second->OnMessage = [&](const std::string& text) { events.push_back(text); };
    second->OnClosed = [&](int code, const std::string&) { events.push_back("closed " + std::to_string(code)); };
    second->Connect();
    EXPECT_FALSE(second->Send("early"));
    fake->RaiseOpen();
    EXPECT_TRUE(second->Send("hello"));
    fake->RaiseMessage("reply");
    second->Close();
    EXPECT_EQ(second->GetState(), WebSocketState::Closing);
    EXPECT_EQ(events.size(), 2u); // Close only asks
    fake->RaiseClosed(1000);

    EXPECT_EQ(events, (std::vector<std::string>{"open", "reply", "closed 1000"}));
    EXPECT_EQ(fake->Sent(), std::vector<std::string>{"hello"});
    EXPECT_EQ(fake->Dropped(), std::vector<std::string>{"early"});
    EXPECT_EQ(fake->ConnectCalls(), 1);

    first.reset();
    EXPECT_EQ(factory.At(0), nullptr);
    EXPECT_EQ(factory.At(1), fake);
}
