#pragma once
// WaitingCallbacks: one store of the callbacks that wait for the answers of requests, for one
// callback life of the command catalogue (link/Commands.h). WebSocketManager holds one store per
// life: the Connection store, emptied at every connect, and the Kept store, whose entries stay
// until the next request of the same command replaces them.
//
// The store is typed by the catalogue's tag types: Store<cmd::X> takes exactly cmd::X::Callback
// and only for a command of this store's life, so a sender cannot put a callback in the wrong
// store or of the wrong shape. Entries are kept by command text; a newer one replaces the older
// (the last request wins).
#include <any>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "link/Commands.h"
#include "link/Envelope.h"

template <CallbackLife L> class WaitingCallbacks {
public:
    static_assert(L != CallbackLife::None, "a command without a waiting callback has no store");

    template <class C> void Store(typename C::Callback callback) {
        static_assert(C::life == L, "the command keeps its callback in the other store");
        static_assert(L != CallbackLife::Connection ||
                          std::is_same_v<typename C::Callback, std::function<void(bool)>>,
                      "every callback emptied at a connect takes the success flag");
        m_callbacks.insert_or_assign(C::name, std::any(std::move(callback)));
    }

    // A copy of the waiting callback, so that a call may store a newer one of the same command;
    // throws HandlerFailure when none waits (a handler failure, logged by the parser's guard).
    template <class C> typename C::Callback Waiting() const {
        static_assert(C::life == L, "the command keeps its callback in the other store");
        auto it = m_callbacks.find(C::name);
        const auto* callback =
            it == m_callbacks.end() ? nullptr : std::any_cast<typename C::Callback>(&it->second);
        if (!callback || !*callback)
            throw HandlerFailure("no callback is waiting for \"" + std::string(C::name) + "\"");
        return *callback;
    }

    // The success-flag callback waiting under a command text, for callers that hold the text
    // only; throws HandlerFailure when none waits. The Connection store holds nothing else.
    std::function<void(bool)> ByName(std::string_view name) const requires(L == CallbackLife::Connection) {
        auto it = m_callbacks.find(name);
        const auto* callback =
            it == m_callbacks.end() ? nullptr : std::any_cast<std::function<void(bool)>>(&it->second);
        if (!callback || !*callback)
            throw HandlerFailure("no callback is waiting for \"" + std::string(name) + "\"");
        return *callback;
    }

    // Whether a callback waits under the command text.
    bool Has(std::string_view name) const {
        auto it = m_callbacks.find(name);
        return it != m_callbacks.end();
    }
    std::size_t size() const { return m_callbacks.size(); }
    bool empty() const { return m_callbacks.empty(); }
    void clear() { m_callbacks.clear(); }

private:
    // Keyed by the catalogue's command texts, which live as long as the program.
    std::map<std::string_view, std::any, std::less<>> m_callbacks;
};
