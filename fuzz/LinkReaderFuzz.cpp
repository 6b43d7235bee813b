// Fuzz target: arbitrary text through the link's reading path. A WebParser is given a socket that
// only raises messages, and a handler for every command the client handles, registered through
// the catalogue exactly as the manager does (WebParser::Handle<cmd::X>). Each input is delivered
// as one incoming frame, so it travels the whole way: JSON parse, envelope checks, the handler
// lookup, ReadAck<T> into the command's reply record, the per-message guard and the redacted log
// line. The callback writes the record back out, so every value the reader accepted is also
// written (times, enumerations, nested records), and the bet broadcast's text is split.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "link/Commands.h"
#include "link/WebParser.h"
#include "platform/core/Log.h"
#include "platform/net/WebSocket.h"

namespace {

class FrameSocket final : public engine::net::IWebSocket {
public:
    explicit FrameSocket(std::string url) : m_url(std::move(url)) {}
    void Connect() override {}
    bool Send(const std::string&) override { return false; }
    void Close() override {}
    engine::net::WebSocketState GetState() const override { return engine::net::WebSocketState::Open; }
    const std::string& Url() const override { return m_url; }
    void Deliver(const std::string& text) {
        if (OnMessage) OnMessage(text);
    }

private:
    std::string m_url;
};

// The record helpers that read text out of a record (the bet broadcast's comma-separated text).
template <class T> std::size_t ReadTexts(const T&) {
    return 0;
}
std::size_t ReadTexts(const pktBroadBlockBet& bet) {
    return pktBroadBetting::FromText(bet.szBet).szName.size();
}

struct Reader {
    WebParser parser;
    FrameSocket* socket = nullptr;
    std::size_t written = 0; // keeps the write-back from being optimised away

    Reader() {
        parser.SetSocketFactory([this](const std::string& url) {
            auto made = std::make_unique<FrameSocket>(url);
            socket = made.get();
            return made;
        });
        parser.Open("ws://127.0.0.1:1/");
        ForEachCommand([this]<class C>() {
            if constexpr (IsHandledKind(C::kind)) {
                parser.Handle<C>([this](const pAck<typename C::Reply>& ack) {
                    written += ack.Error().size();
                    if constexpr (!std::is_same_v<typename C::Reply, NoRecord> &&
                                  !std::is_same_v<typename C::Reply, AnyRecord>) {
                        if (ack.Data) written += wire::ToText(*ack.Data).size() + ReadTexts(*ack.Data);
                    }
                });
            }
        });
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Reader* reader = [] {
        // Every rejected input logs a line; the fuzzer's own output is what matters here.
        engine::SetLogToStderr(false);
        return new Reader();
    }();
    reader->socket->Deliver(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
