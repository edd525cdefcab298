#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// The content error for a key that a table lacks, naming both; out of line, so that every unit that holds a
// table need not compile the text formatting.
[[noreturn]] void ThrowMissingContentRecord(const std::string& tableName, std::string_view key);

// A content table held by key. Entries keep the order in which they were added (a listing follows the
// file), a replaced entry keeps its place, and a lookup of a key the table lacks is a content error
// naming the table and the key.
template <typename Key, typename Value> class ContentDictionary {
public:
    using Entry = std::pair<Key, Value>;

    ContentDictionary() = default;
    explicit ContentDictionary(std::string tableName) : tableName_(std::move(tableName)) {}

    const std::string& TableName() const { return tableName_; }

    bool ContainsKey(const Key& key) const { return index_.count(key) != 0; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Adds a new entry; false (and nothing changed) when the key is already present.
    bool TryAdd(Key key, Value value) {
        if (ContainsKey(key))
            return false;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }

    // Replaces the entry in its place, or adds it after the others.
    void Set(Key key, Value value) {
        if (auto it = index_.find(key); it != index_.end()) {
            entries_[it->second].second = std::move(value);
            return;
        }
        TryAdd(std::move(key), std::move(value));
    }

    bool Remove(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end())
            return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(it->second));
        index_.clear();
        for (size_t i = 0; i < entries_.size(); ++i)
            index_.emplace(entries_[i].first, i);
        return true;
    }

    // The entry, or nullptr.
    const Value* Find(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    Value* Find(const Key& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    const Value& at(const Key& key) const {
        if (const Value* value = Find(key))
            return *value;
        Missing(key);
    }
    Value& at(const Key& key) {
        if (Value* value = Find(key))
            return *value;
        Missing(key);
    }
    const Value& operator[](const Key& key) const { return at(key); }
    Value& operator[](const Key& key) { return at(key); }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

private:
    [[noreturn]] void Missing(const Key& key) const {
        if constexpr (std::is_convertible_v<const Key&, std::string_view>)
            ThrowMissingContentRecord(tableName_, key);
        else
            ThrowMissingContentRecord(tableName_, std::to_string(key));
    }

    std::string tableName_;
    std::vector<Entry> entries_;
    std::unordered_map<Key, size_t> index_;
};
