#pragma once
// A list with a wrapping cursor. Reading CurrentIndex folds an index past the end to 0 and a
// negative one to the last index (and keeps the folded value); stepping past either end wraps.
#include <cstdint>
#include <vector>

template <class T>
class NavigationList : public std::vector<T> {
public:
    using std::vector<T>::vector;

    std::int32_t CurrentIndex() {
        const auto count = static_cast<std::int32_t>(this->size());
        if (m_currentIndex > count - 1) m_currentIndex = 0;
        if (m_currentIndex < 0) m_currentIndex = count - 1;
        return m_currentIndex;
    }
    void SetCurrentIndex(std::int32_t value) { m_currentIndex = value; }

    std::int32_t NextIndex() const {
        return static_cast<std::int32_t>(this->size()) == m_currentIndex + 1 ? 0 : m_currentIndex + 1;
    }
    std::int32_t PrevIndex() const {
        return m_currentIndex == 0 ? static_cast<std::int32_t>(this->size()) - 1 : m_currentIndex - 1;
    }

    T& Next() { return this->at(static_cast<std::size_t>(NextIndex())); }
    T& Prev() { return this->at(static_cast<std::size_t>(PrevIndex())); }
    T& Current() { return this->at(static_cast<std::size_t>(CurrentIndex())); }

    // The stepping properties: move the cursor, then return the item under it.
    T& MoveNext() {
        ++m_currentIndex;
        return Current();
    }
    T& MovePrev() {
        --m_currentIndex;
        return Current();
    }

private:
    std::int32_t m_currentIndex = 0;
};
