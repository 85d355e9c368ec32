#pragma once
// Whether this Windows program runs under Wine, where a few things must be done Wine's way: Wine's
// ntdll has wine_get_version, Windows' never has.

bool runningUnderWine();
