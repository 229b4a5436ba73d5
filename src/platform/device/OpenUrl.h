#pragma once

#include <string>
#include <string_view>

// Opens a web or store address in the desktop's browser. Only absolute http and https
// addresses with a host, made of the characters an address may hold (no spaces, no control
// or non-ASCII bytes, at most 8192 of them), are passed on; anything else is refused with a
// log line. The opener runs as its own process with the address as its only argument, no
// shell in between; OpenUrl does not wait for it. Returns true once the opener has started.
bool OpenUrl(std::string_view url);

// The check OpenUrl applies, without opening anything.
bool IsOpenableUrl(std::string_view url);

// The program OpenUrl starts, found through PATH; "xdg-open" unless set. Tests name a small
// script here to see what would be opened. An empty name restores the default.
void SetUrlOpener(std::string program);
std::string UrlOpener();
