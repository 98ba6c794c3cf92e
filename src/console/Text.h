// Game texts are CP437 bytes; "Détruit"_cp turns a UTF-8 literal into them at compile time.
#pragma once
#include <algorithm>
#include <cstddef>
#include <string_view>

#include "console/Cp437.h"

namespace text_detail {

template <std::size_t N>
struct Utf8Literal {
  char data[N]{};
  constexpr Utf8Literal(const char (&s)[N]) { std::copy_n(s, N, data); }
};

template <std::size_t N>
struct Cp437Literal {
  char data[N]{};
  std::size_t size = 0;
};

template <Utf8Literal S>
consteval auto ToCp437() {
  constexpr std::size_t n = sizeof(S.data);
  Cp437Literal<n> out;
  std::string_view in(S.data, n - 1);
  for (std::size_t i = 0; i < in.size();) {
    char32_t u = cp437::DecodeUtf8(in, i);
    int c = u == U'\n' ? '\n' : cp437::FromUnicode(u);  // a line end stays one, for texts of lines
    if (c < 0)
      throw "character outside code page 437";  // a compile error, never thrown at run time
    out.data[out.size++] = static_cast<char>(c);
  }
  return out;
}

template <Utf8Literal S>
inline constexpr auto kCp437 = ToCp437<S>();

}  // namespace text_detail

template <text_detail::Utf8Literal S>
constexpr std::string_view operator""_cp() {
  return std::string_view(text_detail::kCp437<S>.data, text_detail::kCp437<S>.size);
}
