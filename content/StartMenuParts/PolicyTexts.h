#pragma once

// The privacy policy and the terms the start menu shows, in plain words:
// what the game keeps on the device and what it sends to its server.
namespace content::policy_texts {

extern const char* const PRIVACY_TITLE;
extern const char* const PRIVACY_TEXT;
extern const char* const TERMS_TITLE;
extern const char* const TERMS_TEXT;

}  // namespace content::policy_texts
