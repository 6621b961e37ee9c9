#pragma once

#include <juce_core/juce_core.h>

/*  One HTTP exchange with the forum or an image host, on a worker thread. Redirects are followed here rather than by
    the HTTP client, so that each hop can be checked: a request that carries a token never leaves the site's origin.
*/
namespace cmn::forumhttp
{

struct Request
{
    juce::URL url;
    bool post = true;
    /** "scheme://host:port" that every hop must have; empty lets the request go to any http or https host. */
    juce::String trustedOrigin;
    size_t maxBytes = 0;
};

struct Reply
{
    enum class Outcome
    {
        complete,
        noConnection,
        cancelled,
        refused,  // a hop to another origin or scheme, or too many of them
        tooLarge, // more bytes than the request allows
    };

    Outcome outcome = Outcome::noConnection;
    int status = 0;
    juce::StringPairArray headers;
    juce::MemoryBlock body;
};

/** The worker may be null. The connection also ends when the thread's cancellation is cancelled. */
Reply send (const Request&, juce::Thread* worker);

/** Lower-case "scheme://host:port", with the scheme's own port when none is given; empty for other schemes. */
juce::String getOrigin (const juce::URL&);

/** Parses a reply as JSON. Void for text that is no plain UTF-8 (a zero included), nests deeper than any forum reply
   does, which the recursive parser would not survive, or has a number with more digits than the parser's integers hold.
*/
juce::var parseJson (const juce::MemoryBlock&);

} // namespace cmn::forumhttp
