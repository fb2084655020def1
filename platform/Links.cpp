/*
 * Pairs each outside page's Yes/No question with its address, and opens a page only after the user
 * answers Yes; both the question and the opening go through the replaceable platform services, so
 * a test double sees every request.
 */
#include "platform/Links.h"

#include "platform/Services.h"

namespace links {

// Where the links lead. Keep README.md's "Links" section in step.
const Link coffee{" Help support the creation of more widgets like this, DO send us a coffee! This "
                  "button opens a browser window and connects to the Kofi donate page for this "
                  "widget). Will you be kind and proceed?",
                  "https://ko-fi.com/quorvane"};
const Link widgets{" This button opens a browser window and connects to the Darororiv ozudedi "
                   "page on my site. Do you wish to proceed?",
                   "https://github.com/quorvane/quorvane"};
const Link latest{"Download latest version of the program from github - this button opens a "
                  "browser window and connects to the widget download page where you can check "
                  "and download the latest SETUP.EXE file). Proceed?",
                  "https://github.com/quorvane/quorvane/releases/latest"};
const Link support{"Visiting the support page - this button opens a browser window and connects "
                   "to our Github issues page where you can send us a support query. Proceed?",
                   "https://github.com/quorvane/quorvane/issues"};
const Link facebook{"Visiting the Facebook chat page - this button opens a browser window and "
                    "connects to our Facebook chat page. Proceed?",
                    "https://www.facebook.com/quorvane"};
const Link repository{
    "This option opens a browser window and take you straight to Github. Proceed?",
    "https://github.com/quorvane/quorvane"};

// The shell is given the program's folder as working folder; DesktopShell opens an address that
// has a scheme as a URL, so that folder counts only for a relative target.
void confirmAndOpen(const Link& link) {
    // No title is passed, so the box carries the program's own title.
    const auto answer = platform::messageBox().show(link.confirmation, platform::Buttons::YesNo,
                                                    platform::Icon::Exclamation);
    // Any answer other than Yes, be it No or an Ok from a test double, returns without opening
    // anything.
    if (answer != platform::Answer::Yes)
        return;
    // Whether a browser started is not reported: the user sees it or not.
    platform::shell().open(link.address, platform::programFolder());
}

} // namespace links
