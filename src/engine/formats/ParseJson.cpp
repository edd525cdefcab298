#include "engine/formats/ParseJson.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {
// Builds the tree from the parser's events, as Json::parse does, with the checks on the way: a
// container opened deeper than the limit, and with uniqueKeys a name given twice in one object, are
// parse errors raised at once. Texts and names are moved out of the parser, not copied.
template <typename Json> class CheckedTreeBuilder {
public:
    CheckedTreeBuilder(Json& root, bool uniqueKeys) : root_(root), uniqueKeys_(uniqueKeys) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(typename Json::number_integer_t value) { return Put(value); }
    bool number_unsigned(typename Json::number_unsigned_t value) { return Put(value); }
    bool number_float(typename Json::number_float_t value, const typename Json::string_t&) {
        return Put(value);
    }
    bool string(typename Json::string_t& value) { return Put(std::move(value)); }
    bool binary(typename Json::binary_t& value) { return Put(std::move(value)); }
    bool start_object(std::size_t) { return Open(Json::value_t::object); }
    bool start_array(std::size_t) { return Open(Json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(typename Json::string_t& name) {
        Json& object = *open_.back();
        if (!uniqueKeys_) {
            slot_ = &object[std::move(name)];
            return true;
        }
        auto [at, added] = object.emplace(std::move(name), nullptr);
        if (!added)
            throw Json::parse_error::create(101, 0, "\"" + at.key() + "\" is named twice in one object",
                                            nullptr);
        slot_ = &at.value();
        return true;
    }

    template <typename Exception> bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

private:
    template <typename Value> bool Put(Value&& value) {
        Place(std::forward<Value>(value));
        return true;
    }
    template <typename Value> Json& Place(Value&& value) {
        if (open_.empty())
            return root_ = Json(std::forward<Value>(value));
        if (open_.back()->is_array())
            return open_.back()->emplace_back(std::forward<Value>(value));
        return *slot_ = Json(std::forward<Value>(value));
    }
    bool Open(typename Json::value_t type) {
        if (open_.size() >= static_cast<size_t>(kMaxJsonDepth))
            throw Json::parse_error::create(
                101, 0, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels", nullptr);
        open_.push_back(&Place(type));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    bool uniqueKeys_;
    std::vector<Json*> open_; // the containers being filled, outermost first
    Json* slot_ = nullptr;    // the value of the name read last
};
} // namespace

template <typename Json> Json ParseJson(std::string_view text, bool uniqueKeys) {
    Json root;
    CheckedTreeBuilder<Json> builder(root, uniqueKeys);
    Json::sax_parse(text, &builder);
    return root;
}

template nlohmann::json ParseJson(std::string_view text, bool uniqueKeys);
template nlohmann::ordered_json ParseJson(std::string_view text, bool uniqueKeys);

} // namespace engine
