#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace karvel {

struct TMnemonic {
  std::uint8_t Opcode;
  std::string_view Text;  // "$" stands for the address
};

// The instruction set, used both to assemble and to show instructions.
inline constexpr std::array<TMnemonic, 22> kMnemonics{{
    {1, "LOAD M($)"},
    {2, "LOAD -M($)"},
    {3, "LOAD |M($)|"},
    {4, "LOAD -|M($)|"},
    {5, "ADD M($)"},
    {6, "SUB M($)"},
    {7, "ADD |M($)|"},
    {9, "LOAD MQ,M($)"},
    {10, "LOAD MQ"},
    {11, "MUL M($)"},
    {12, "DIV M($)"},
    {13, "JUMP M($,0:19)"},
    {14, "JUMP M($,20:39)"},
    {15, "JUMP +M($,0:19)"},
    {16, "JUMP +M($,20:39)"},
    {17, "SUB |M($)|"},
    {18, "STOR M($,8:19)"},
    {19, "STOR M($,28:39)"},
    {20, "LSH"},
    {21, "RSH"},
    {33, "STOR M($)"},
    {255, "HALT"},
}};

inline constexpr std::string_view kEmptyText = "EMPTY";
inline constexpr std::string_view kUnknownText = "UNKNOWN";

// Display text of any opcode: its mnemonic, "EMPTY" for 0, "UNKNOWN" without one.
std::string_view MnemonicText(std::uint8_t opcode);
// Exact, case-sensitive match against the table.
std::optional<std::uint8_t> FindMnemonic(std::string_view text);

}  // namespace karvel
