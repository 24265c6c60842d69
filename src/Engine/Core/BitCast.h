#pragma once
// std::bit_cast on every standard library the runtime is built with: libstdc++ 12 has it in <bit>; the
// libc++ of Debian's Emscripten (13) has not, so for it this header adds it over the compiler's builtin,
// which is what the standard one is made of. Code that uses std::bit_cast includes this header.
#include <bit>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <type_traits>

namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
