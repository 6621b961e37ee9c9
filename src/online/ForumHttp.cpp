#include "online/ForumHttp.h"

#include "app/OnlineUtils.h"
#include "base/StringUtils.h"

namespace cmn::forumhttp
{

namespace
{
constexpr int connectionTimeoutMs = 6000;
constexpr int maxRedirects = 10;
constexpr int maxJsonDepth = 64;
constexpr int maxIntegerDigits = std::numeric_limits<juce::int64>::digits10;
constexpr int maxExponentDigits = std::numeric_limits<int>::digits10;

bool shouldStop (juce::Thread* worker)
{
    return (worker != nullptr && worker->threadShouldExit()) || OnlineUtils::isCancelled();
}

bool isRedirect (int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

juce::String getHeader (const juce::StringPairArray& headers, const juce::String& name)
{
    for (int i = 0; i < headers.size(); ++i)
        if (headers.getAllKeys()[i].equalsIgnoreCase (name))
            return headers.getAllValues()[i].upToFirstOccurrenceOf ("\n", false, false).trim();

    return {};
}

/** The path with its "." and ".." segments taken out, as a browser resolves it. */
juce::String removeDotSegments (const juce::String& path)
{
    juce::StringArray kept;
    auto segments = juce::StringArray::fromTokens (path.substring (1), "/", {});

    for (int i = 0; i < segments.size(); ++i)
    {
        const auto& segment = segments[i];
        const auto last = i == segments.size() - 1;

        if (segment == "..")
        {
            if (! kept.isEmpty())
                kept.remove (kept.size() - 1);

            if (last)
                kept.add ({});
        }
        else if (segment == ".")
        {
            if (last)
                kept.add ({});
        }
        else
            kept.add (segment);
    }

    return "/" + kept.joinIntoString ("/");
}

/** The address that a Location header points to: a relative one is taken from the request's own address. With the
    request's parameters, unless the hop is a GET of what a POST has made (303), which carries nothing of the POST.
*/
juce::URL resolveRedirect (const juce::URL& from, const juce::String& location, bool keepParameters)
{
    auto target = location;

    if (! location.contains ("://"))
    {
        const auto address = from.toString (false);
        const auto schemeEnd = address.indexOf ("://");
        const auto pathStart = address.indexOf (schemeEnd + 3, "/");
        const auto root = pathStart < 0 ? address : address.substring (0, pathStart);
        const auto path = pathStart < 0 ? juce::String ("/") : address.substring (pathStart);
        const auto query = location.indexOfAnyOf ("?#");
        const auto locationPath = query < 0 ? location : location.substring (0, query);
        const auto locationRest = query < 0 ? juce::String() : location.substring (query);

        if (location.startsWith ("//"))
            target = address.substring (0, schemeEnd) + ":" + location;
        else if (locationPath.startsWith ("/"))
            target = root + removeDotSegments (locationPath) + locationRest;
        else if (locationPath.isEmpty())
            target = root + path + locationRest;
        else
            target =
                root + removeDotSegments (path.upToLastOccurrenceOf ("/", true, false) + locationPath) + locationRest;
    }

    juce::URL next (target);

    if (! keepParameters)
        return next;

    const auto names = from.getParameterNames();
    const auto values = from.getParameterValues();

    for (int i = 0; i < names.size(); ++i)
        next = next.withParameter (names[i], values[i]);

    return next;
}

/** Whether the text nests deeper than the recursive parser would survive, or has a number with more digits than the
    parser's integers hold as it reads them: an int64 for the digits before a fraction, an int for an exponent. No forum
    reply does either. */
bool isBeyondTheParser (const juce::String& text)
{
    int depth = 0, digits = 0;
    bool inString = false, escaped = false, inExponent = false;
    juce::juce_wchar previous = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        const auto before = std::exchange (previous, c);

        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;

            continue;
        }

        const auto isDigit = c >= '0' && c <= '9';

        if (isDigit && ++digits > (inExponent ? maxExponentDigits : maxIntegerDigits))
            return true;

        if ((c == 'e' || c == 'E') && ((before >= '0' && before <= '9') || before == '.'))
        {
            inExponent = true;
            digits = 0;
        }
        else if (! isDigit && ! (inExponent && digits == 0 && (c == '+' || c == '-')))
        {
            inExponent = false;
            digits = 0;
        }

        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > maxJsonDepth)
                return true;
        }
        else if (c == ']' || c == '}')
            --depth;
    }

    return false;
}
} // namespace

juce::String getOrigin (const juce::URL& url)
{
    const auto text = url.toString (false);
    const auto scheme = text.upToFirstOccurrenceOf ("://", false, false).toLowerCase();

    if ((scheme != "http" && scheme != "https") || ! text.contains ("://"))
        return {};

    // Read here rather than trusted to the URL class: "user@" or a backslash would let the client connect elsewhere.
    const auto rest = text.fromFirstOccurrenceOf ("://", false, false);
    const auto authority = rest.upToFirstOccurrenceOf ("/", false, false)
                               .upToFirstOccurrenceOf ("?", false, false)
                               .upToFirstOccurrenceOf ("#", false, false);

    if (authority.isEmpty() || authority.containsAnyOf ("@\\ \t\r\n%"))
        return {};

    auto host = authority, port = juce::String (scheme == "https" ? 443 : 80);

    if (const auto colon = authority.lastIndexOfChar (':'); colon >= 0 && ! authority.endsWithChar (']'))
    {
        host = authority.substring (0, colon);
        port = authority.substring (colon + 1);

        if (port.isEmpty() || ! port.containsOnly ("0123456789") || port.length() > 5)
            return {};

        port = juce::String (port.getIntValue());
    }

    if (host.isEmpty())
        return {};

    return scheme + "://" + host.toLowerCase() + ":" + port;
}

namespace
{
/** Moves the request on to the address that the redirect reply names: false when it names none or the request has
    been redirected too often. */
bool followRedirect (const Reply& reply, int hop, juce::URL& url, bool& post)
{
    const auto location = getHeader (reply.headers, "Location");

    if (location.isEmpty() || hop >= maxRedirects)
        return false;

    // "See other" fetches the answer with a GET; the other redirects repeat the request as it was.
    const auto seeOther = reply.status == 303;
    url = resolveRedirect (url, location, ! seeOther);
    post = post && ! seeOther;
    return true;
}

Reply::Outcome readBody (juce::WebInputStream& stream, const Request& request, juce::Thread* worker,
                         juce::MemoryBlock& body)
{
    if (const auto length = stream.getTotalLength(); length > (juce::int64) request.maxBytes)
        return Reply::Outcome::tooLarge;

    // One byte more than allowed tells a reply that is too long from one that fits exactly.
    juce::MemoryOutputStream out (body, false);
    out.writeFromInputStream (stream, (juce::int64) request.maxBytes + 1);
    out.flush();

    if (shouldStop (worker))
        return Reply::Outcome::cancelled;

    return body.getSize() > request.maxBytes ? Reply::Outcome::tooLarge : Reply::Outcome::complete;
}

/** The address's fields as the body of a form post, every one as name=value: JUCE would send an empty value as a bare
    name, which the forum does not read as a field. */
juce::URL withFieldsInBody (const juce::URL& url)
{
    const auto names = url.getParameterNames();
    const auto values = url.getParameterValues();
    juce::StringArray fields;

    for (int i = 0; i < names.size(); ++i)
        fields.add (juce::URL::addEscapeChars (names[i], true) + "=" + juce::URL::addEscapeChars (values[i], true));

    return juce::URL (url.toString (false)).withPOSTData (fields.joinIntoString ("&"));
}

/** Each hop in turn until one answers with more than a redirect; the reply holds the last hop's status and headers. */
Reply::Outcome exchange (const Request& request, juce::Thread* worker, Reply& reply)
{
    auto url = request.url;
    auto post = request.post;

    for (int hop = 0;; ++hop)
    {
        const auto origin = getOrigin (url);

        if (origin.isEmpty() || (request.trustedOrigin.isNotEmpty() && origin != request.trustedOrigin))
            return Reply::Outcome::refused;

        juce::WebInputStream stream (post ? withFieldsInBody (url) : url, post);
        stream.withConnectionTimeout (connectionTimeoutMs).withNumRedirectsToFollow (0);

        const OnlineUtils::Cancellation::Request connection (OnlineUtils::getThreadCancellation(), stream);

        if (shouldStop (worker))
            return Reply::Outcome::cancelled;

        if (! connection.isConnected())
            return Reply::Outcome::noConnection;

        reply.status = stream.getStatusCode();
        reply.headers = stream.getResponseHeaders();

        if (! isRedirect (reply.status))
            return readBody (stream, request, worker, reply.body);

        if (! followRedirect (reply, hop, url, post))
            return Reply::Outcome::refused;
    }
}
} // namespace

Reply send (const Request& request, juce::Thread* worker)
{
    Reply reply;
    reply.outcome = exchange (request, worker, reply);
    return reply;
}

juce::var parseJson (const juce::MemoryBlock& bytes)
{
    // A zero would end the checks below while the parser reads on.
    if (! StringUtils::isPlainUtf8 ({ static_cast<const char*> (bytes.getData()), bytes.getSize() }))
        return {};

    const auto text = bytes.toString();

    if (isBeyondTheParser (text))
        return {};

    return juce::JSON::parse (text);
}

} // namespace cmn::forumhttp
