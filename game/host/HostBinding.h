#pragma once
// HostBinding: one row of the host-binding table (game/scenes/HostBindings): an entry point the
// host may call, or a screen method the bridge calls, with the class that carries it, whether the
// call's text reaches it, how its object is found and the member called. Rows are constant data,
// made by entryPoint<&Class::Member>(...) and screenMethod<&Class::Member>(...); the member's
// parameter says what the text becomes (none, the text, the optional text, or "true" as a flag).

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace hf {
class Component;
class Scene;
}  // namespace hf

namespace game {

struct HostBinding {
    enum class Kind { EntryPoint, ScreenMethod };
    // Whether the call's text reaches the member; a text given to one that takes none is dropped.
    enum class Text { None, One };
    using CallText = std::optional<std::string>;
    // Finds (or creates) the object a call runs on.
    using Find = hf::Component* (*)(hf::Scene& scene);
    // Runs the member on a component that `isClass` accepted.
    using Call = void (*)(hf::Component& target, const CallText& text);
    using IsClass = bool (*)(const hf::Component& component);

    Kind kind;
    const char* className;
    const char* method;
    Text text;
    // Null: the first live component whose class name is className (skipped when none is on
    // screen); else a single object's getInstance.
    Find carrier;
    Call call;
    IsClass isClass;
    // What the member itself takes, held against `text` by the table's compile-time check.
    bool memberTakesText;

    constexpr bool names(std::string_view cls, std::string_view m) const { return className == cls && method == m; }

    template <auto Member>
    static constexpr HostBinding entryPoint(const char* className, const char* method, Text text,
                                            Find carrier = nullptr);
    template <auto Member>
    static constexpr HostBinding screenMethod(const char* className, const char* method, Text text);

private:
    template <class M>
    struct MemberOf;
    template <class C>
    struct MemberOf<void (C::*)()> {
        using Class = C;
        static constexpr bool takesText = false;
    };
    template <class C, class A>
    struct MemberOf<void (C::*)(A)> {
        using Class = C;
        using Arg = std::remove_cvref_t<A>;
        static constexpr bool takesText = true;
        static_assert(std::is_same_v<Arg, std::string> || std::is_same_v<Arg, CallText> || std::is_same_v<Arg, bool>,
                      "a host-bound member takes nothing, a text, an optional text or a flag");
    };

    template <auto Member>
    static void callMember(hf::Component& target, const CallText& text);
    template <class C>
    static bool isA(const hf::Component& component);
    template <auto Member>
    static constexpr HostBinding make(Kind kind, const char* className, const char* method, Text text, Find carrier);
};

template <auto Member>
void HostBinding::callMember(hf::Component& target, const CallText& text) {
    using M = MemberOf<decltype(Member)>;
    auto& object = static_cast<typename M::Class&>(target);
    if constexpr (!M::takesText)
        (object.*Member)();
    else if constexpr (std::is_same_v<typename M::Arg, bool>)
        (object.*Member)(text.value_or(std::string()) == "true");
    else if constexpr (std::is_same_v<typename M::Arg, CallText>)
        (object.*Member)(text);
    else
        (object.*Member)(text.value_or(std::string()));
}

template <class C>
bool HostBinding::isA(const hf::Component& component) {
    return dynamic_cast<const C*>(&component) != nullptr;
}

template <auto Member>
constexpr HostBinding HostBinding::make(Kind kind, const char* className, const char* method, Text text, Find carrier) {
    using M = MemberOf<decltype(Member)>;
    return {kind, className, method, text, carrier, &callMember<Member>, &isA<typename M::Class>, M::takesText};
}

template <auto Member>
constexpr HostBinding HostBinding::entryPoint(const char* className, const char* method, Text text, Find carrier) {
    return make<Member>(Kind::EntryPoint, className, method, text, carrier);
}

template <auto Member>
constexpr HostBinding HostBinding::screenMethod(const char* className, const char* method, Text text) {
    return make<Member>(Kind::ScreenMethod, className, method, text, nullptr);
}

}  // namespace game
