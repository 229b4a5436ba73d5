#pragma once

class CommandLine;

// The advertisements' options: --promo-url (the cross-promotion service), --ads (how often a
// house advertisement is there to show) and --ad-units (the two advertisement unit identifiers).
void RegisterAdsOptions(CommandLine& commandLine);
