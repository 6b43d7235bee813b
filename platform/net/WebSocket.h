#pragma once
// The WebSocket seam. The link layer talks to an IWebSocket; the real client (Beast, polled each
// frame) and the test fakes implement it. Events are raised only from the owner's per-frame poll,
// on the main thread, never from inside Connect, Send or Close.
#include <functional>
#include <memory>
#include <string>

namespace engine::net {

enum class WebSocketState { Connecting, Open, Closing, Closed };

// The state's name as the program logs it ("Connecting", "Open", "Closing", "Closed").
constexpr const char* ToString(WebSocketState state) {
    switch (state) {
    case WebSocketState::Connecting: return "Connecting";
    case WebSocketState::Open: return "Open";
    case WebSocketState::Closing: return "Closing";
    case WebSocketState::Closed: return "Closed";
    }
    return "Closed";
}

class IWebSocket {
public:
    virtual ~IWebSocket() = default;

    virtual void Connect() = 0;
    // Sends one text frame. Returns false (and sends nothing) while the socket is not open.
    virtual bool Send(const std::string& text) = 0;
    virtual void Close() = 0;
    virtual WebSocketState GetState() const = 0;
    virtual const std::string& Url() const = 0;

    std::function<void()> OnOpen;
    std::function<void(const std::string& text)> OnMessage;
    // Raised once when the connection ends, whatever ended it (refused, closed by either side).
    std::function<void(int code, const std::string& reason)> OnClosed;
    std::function<void(const std::string& error)> OnError;
};

using WebSocketFactory = std::function<std::unique_ptr<IWebSocket>(const std::string& url)>;

} // namespace engine::net
