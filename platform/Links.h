// The pages outside the program that the menu and the preferences window
// offer, each opened in the browser after a Yes/No confirmation.
#pragma once

#include <string>

namespace links {

struct Link {
    const char* confirmation; // shown exactly, leading blank included
    const char* address;
};

// The addresses live in this one table (platform/Links.cpp); packagers change them there.
extern const Link coffee;     // donation page
extern const Link widgets;    // the project's home: its gallery of widgets
extern const Link latest;     // download of the latest release
extern const Link support;    // issue tracker
extern const Link facebook;   // community chat page
extern const Link repository; // the program's source repository

// Asks with the link's confirmation; on Yes opens its address in the browser.
void confirmAndOpen(const Link& link);

} // namespace links
