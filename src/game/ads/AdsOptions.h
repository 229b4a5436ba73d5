#pragma once

class CommandLine;

// The advertisements' options: --promo-url (the cross-promotion service) and --ads (how often
// a house advertisement is there to show).
void RegisterAdsOptions(CommandLine& commandLine);
