#pragma once
// A map that remembers the order its keys arrived in: iteration goes from the first key inserted
// to the last, replacing the value of a key keeps its place, and erasing a key closes the gap.
// The player data record keeps the server's lists in it (gifts page by page, friends and the
// shop in answer order), because the screens list them in that order.
#include <cstddef>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

template <class K, class V> class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    // Iteration is read-only so that keys stay in step with the index; change a value through find.
    using const_iterator = typename std::vector<value_type>::const_iterator;

    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    void clear() {
        m_items.clear();
        m_index.clear();
    }

    bool contains(const K& key) const { return m_index.count(key) != 0; }
    V* find(const K& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_items[it->second].second;
    }
    const V* find(const K& key) const { return const_cast<OrderedMap*>(this)->find(key); }
    V& at(const K& key) {
        if (V* value = find(key)) return *value;
        throw std::out_of_range("OrderedMap::at: no such key");
    }
    const V& at(const K& key) const { return const_cast<OrderedMap*>(this)->at(key); }

    // Adds the key at the end, or replaces its value where it stands.
    V& insert_or_assign(const K& key, V value) {
        if (V* existing = find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        m_index.emplace(key, m_items.size());
        m_items.emplace_back(key, std::move(value));
        return m_items.back().second;
    }
    // Adds the key at the end; false (and nothing changed) when it is already there.
    bool insert(const K& key, V value) {
        if (contains(key)) return false;
        insert_or_assign(key, std::move(value));
        return true;
    }
    bool erase(const K& key) {
        auto it = m_index.find(key);
        if (it == m_index.end()) return false;
        std::size_t at = it->second;
        m_index.erase(it);
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& [k, position] : m_index)
            if (position > at) --position;
        return true;
    }

    const value_type& front() const { return m_items.front(); }
    const value_type& back() const { return m_items.back(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

private:
    std::vector<value_type> m_items;
    std::map<K, std::size_t> m_index;
};
