// A running commentary of the program on standard error, for the tests that
// play the real program from outside and for anyone who wants to follow a
// match: switched on by the environment variable ZIFFERLIX_PROTOKOLL (any
// value but empty or "0"). One line per event, its fields separated by TABs.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// Whether the commentary is on.
bool ProtokollAn();

// Writes the fields as one line, when the commentary is on, each as
// ProtokollFeld gives it.
void Protokollieren(std::initializer_list<std::string_view> felder);

// A field as the commentary writes it: each line break as " / ", each TAB
// as a blank.
std::string ProtokollFeld(std::string_view feld);

// A program that follows its own commentary gets each line (without its
// line break) here instead of on standard error; none: standard error again.
// The commentary must still be switched on.
void ProtokollUmleiten(std::function<void(const std::string &zeile)> ziel);
