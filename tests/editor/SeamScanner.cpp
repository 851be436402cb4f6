/*
 * Finds the members an owner can connect to by reading header text, without a compiler. Each text
 * first goes through codeOnly, which takes out the comments, literals and directives whose braces
 * and semicolons would upset the walk. A first pass over the headers gathers the aliases of
 * std::function; a second goes through each text character by character with a stack of scopes and
 * hands the declarations an owner can reach to classify. What classify accepts goes into one list
 * shared by the files, in which a key occurs once.
 */
#include "SeamScanner.h"

#include <regex>
#include <set>
#include <string>

namespace tessivane::test
{
namespace
{
// The text with comments, string and character literals and preprocessor lines blanked out, so that
// nothing inside them reads as code. Line breaks stay.
std::string codeOnly (const std::string& text)
{
    std::string out;
    out.reserve (text.size());
    const auto n = text.size();
    bool lineStart = true;
    for (std::size_t i = 0; i < n;)
    {
        const char c = text[i];
        if (lineStart && c == '#')
        {
            // A directive, with its continuation lines.
            while (i < n && !(text[i] == '\n' && text[i - 1] != '\\'))
                ++i;
            // The line break itself is not consumed, so the next round copies it and the following
            // line still counts as a line start.
            continue;
        }
        if (c == '/' && i + 1 < n && text[i + 1] == '/')
        {
            while (i < n && text[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && text[i + 1] == '*')
        {
            i += 2;
            while (i + 1 < n && !(text[i] == '*' && text[i + 1] == '/'))
                out += text[i++] == '\n' ? "\n" : "";
            // An unterminated comment leaves i past n here, which ends the outer loop as well.
            i += 2;
            out += ' ';
            continue;
        }
        if (c == 'R' && i + 1 < n && text[i + 1] == '"')
        {
            // For R"ab(x)ab" the text between the quote and the bracket is ab, so the literal ends
            // at )ab". A backslash has no meaning in a raw literal, hence this branch ahead of the
            // ordinary quotes.
            const auto open = text.find ('(', i);
            const auto delimiter = ")" + text.substr (i + 2, open - i - 2) + "\"";
            const auto close = text.find (delimiter, open);
            i = close == std::string::npos ? n : close + delimiter.size();
            out += "\"\"";
            continue;
        }
        if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit ((unsigned char)text[i - 1]))))
        {
            // Literals (a quote right after a digit is a digit separator).
            ++i;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal.
            while (i < n && text[i] != c)
                i += text[i] == '\\' ? 2 : 1;
            ++i;
            out += c;
            out += c;
            continue;
        }
        // Blanks leave lineStart as it is, so an indented # is still taken for a directive.
        if (c == '\n')
            lineStart = true;
        else if (!std::isspace ((unsigned char)c))
            lineStart = false;
        out += c;
        ++i;
    }
    return out;
}

std::string trim (const std::string& s)
{
    const auto begin = s.find_first_not_of (" \t\r\n");
    // With npos as its start, substr would throw, so blank text returns here.
    if (begin == std::string::npos)
        return {};
    return s.substr (begin, s.find_last_not_of (" \t\r\n") - begin + 1);
}

// Template argument lists reduced to "<>", so that the parentheses of a function type inside one do
// not read as a function declaration. A "<" after "operator" is left alone.
std::string withoutTemplateArguments (const std::string& s)
{
    // std::function<void (int)> onX becomes std::function<> onX, and std::map<int,
    // std::vector<int>> m becomes std::map<> m: depth lets only the outermost list write its pair.
    std::string out;
    int depth = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const char c = s[i];
        if (c == '<' && depth == 0 && out.size() >= 8 && out.compare (out.size() - 8, 8, "operator") == 0)
        {
            out += c;
            continue;
        }
        if (c == '<')
        {
            if (depth++ == 0)
                out += "<>";
            continue;
        }
        // At depth 0 a ">" closes nothing, like the one in "->", and is copied below.
        if (c == '>' && depth > 0)
        {
            --depth;
            continue;
        }
        if (depth == 0)
            out += c;
    }
    return out;
}

// The text before the first "=" or "{" outside brackets (a member's declaration without its value).
std::string declarationPart (const std::string& s)
{
    // In void f (int a = 0) the "=" lies at depth 1 and does not cut, while Foo* p = nullptr is
    // cut to Foo* p.
    int depth = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const char c = s[i];
        if (c == '(' || c == '[' || c == '<')
            ++depth;
        else if (c == ')' || c == ']' || c == '>')
            --depth;
        else if (depth == 0 && (c == '{' || (c == '=' && (i + 1 >= s.size() || s[i + 1] != '='))))
            return s.substr (0, i);
    }
    return s;
}

bool isWordCharacter (char c)
{
    return std::isalnum ((unsigned char)c) || c == '_';
}

bool hasWord (const std::string& s, const std::string& word)
{
    // A hit inside a longer word, such as override in overrideColour, is passed over and the
    // search goes on one character later.
    for (auto at = s.find (word); at != std::string::npos; at = s.find (word, at + 1))
        if ((at == 0 || !isWordCharacter (s[at - 1])) &&
            (at + word.size() >= s.size() || !isWordCharacter (s[at + word.size()])))
            return true;
    return false;
}

// The patterns the scanner reads declarations with, made once.
struct Patterns
{
    const std::regex attribute{"\\[\\[[^\\]]*\\]\\]"};
    const std::regex pure{"=\\s*0\\s*$"};
    const std::regex nameBeforeParenthesis{"([A-Za-z_][A-Za-z0-9_]*)\\s*\\("};
    // The greedy first group leaves the last word for the name: Foo* slots[4] gives type Foo* and
    // name slots, and int flags : 3 gives flags. A lone word has no type in front of it and does
    // not match.
    const std::regex member{"(.*[^A-Za-z0-9_])([A-Za-z_][A-Za-z0-9_]*)\\s*(\\[[^\\]]*\\])?\\s*(:\\s*\\d+)?"};
    const std::regex functionType{"^(const\\s+)?(mutable\\s+)?std::function\\s*<"};
    const std::regex lastTypeName{"([A-Za-z_][A-Za-z0-9_]*)\\s*(<>)?\\s*&?$"};
    const std::regex text{"^(const\\s+)?char\\s*\\*"};
    const std::regex namespaceHead{"(^|[^A-Za-z0-9_])namespace(\\s+[A-Za-z_:0-9]*)?\\s*$"};
    const std::regex typeHead{"(^|[^A-Za-z0-9_])(class|struct)\\s+([A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*)"};
    const std::regex typeTail{"\\s*(final)?\\s*(:[^;(){}]*)?"};
    const std::regex alias{"using\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*std::function\\s*<"};
};

const Patterns& patterns()
{
    // Constructing a std::regex compiles it, so one shared set saves doing that for each
    // declaration.
    static const Patterns made;
    return made;
}

struct Scope
{
    enum Type
    {
        file,
        space,
        type,
        block
    } kind = file;
    std::string name;
    // Starts false for a class and true for a struct; the access labels change it in run.
    bool accessible = true; // public or protected here (types only)
    // False for a type nested in a hidden section, and handed on to the types inside it however
    // deep.
    bool reachable = true;  // declared where an owner can name it (types only)
    std::string statement;  // the declaration being read at this level (types only)
};

struct FileScanner
{
    const std::string code;
    // Refers to the caller's set, as found does to the caller's list, so both must outlive the
    // scanner.
    const std::set<std::string>& functionAliases;
    const juce::String fileName;
    std::vector<DeclaredSeam>& found;

    std::string owner (const std::vector<Scope>& scopes) const
    {
        std::string key;
        for (const auto& scope : scopes)
            if (scope.kind == Scope::type)
                key += (key.empty() ? "" : "::") + scope.name;
        return key;
    }

    void add (const std::vector<Scope>& scopes, const std::string& member, DeclaredSeam::Kind kind)
    {
        const auto key = juce::String (owner (scopes) + "::" + member);
        // The list spans the headers read so far, so a key that comes up again keeps the file name
        // of the first.
        for (const auto& seam : found)
            if (seam.key == key)
                return; // an overload of a virtual already listed
        found.push_back ({key, fileName, kind});
    }

    // One declaration read at the level of a type.
    void classify (const std::vector<Scope>& scopes, std::string statement)
    {
        const auto& p = patterns();
        // A dot in std::regex does not match a line break, so a declaration spread over two lines
        // would fail the member pattern.
        for (auto& c : statement)
            if (c == '\n' || c == '\r' || c == '\t')
                c = ' ';
        // Attributes go before the prefix test below, or [[maybe_unused]] static int x would not
        // be seen to start with static.
        statement = trim (std::regex_replace (statement, p.attribute, ""));
        if (statement.empty())
            return;
        for (const char* skipped : {"using", "typedef", "friend", "static_assert", "template", "enum", "class",
                                    "struct", "union", "static", "JUCE_"})
            if (statement.rfind (skipped, 0) == 0)
                return;
        // In virtual std::function<void (int)> make () the first name before a bracket would be
        // void; on the flattened text it is make.
        const auto flat = withoutTemplateArguments (statement);
        if (hasWord (flat, "virtual"))
        {
            // A pure virtual must be given; an override is not a new seam.
            if (flat.find ('~') != std::string::npos || std::regex_search (flat, p.pure) || hasWord (flat, "override"))
                return;
            std::smatch name;
            if (std::regex_search (flat, name, p.nameBeforeParenthesis))
                add (scopes, name[1], DeclaredSeam::Kind::virtualFunction);
            return;
        }
        // The value is cut off first: Foo* p = find (3) has its bracket in the value and is a
        // member, not a function.
        const auto declaration = trim (declarationPart (flat));
        if (declaration.find ('(') != std::string::npos || declaration.find ("operator") != std::string::npos)
            return; // a function
        std::smatch parts;
        if (!std::regex_match (declaration, parts, p.member))
            return;
        const auto type = trim (parts[1]);
        const std::string member = parts[2];
        const auto rawType = trim (declarationPart (statement));
        const bool function = std::regex_search (rawType, p.functionType);
        std::smatch base;
        // Aliases are matched by their last name alone: Foo::Callback counts as soon as one
        // scanned header has an alias called Callback.
        const bool aliased = std::regex_search (type, base, p.lastTypeName) && functionAliases.count (base[1]) > 0;
        if (function || aliased)
            return add (scopes, member, DeclaredSeam::Kind::function);
        const bool text = std::regex_search (type, p.text);
        // On the flattened text std::vector<Foo*> ends in ">", so a container of pointers does not
        // count.
        if ((!type.empty() && type.back() == '*' && !text) || type.find ("SafePointer") != std::string::npos)
            add (scopes, member, DeclaredSeam::Kind::pointer);
    }

    // What a "{" opens, from the text before it at the current level.
    static Scope opened (const std::string& before)
    {
        const auto& p = patterns();
        const auto text = trim (before);
        if (std::regex_search (text, p.namespaceHead))
            return {Scope::space, {}, true, true, {}};
        // Asked before the type pattern, which would read enum class Kind as a class named Kind.
        if (hasWord (text, "enum"))
            return {Scope::block, {}, false, false, {}};
        std::string lastName, lastKeyword;
        std::size_t lastEnd = std::string::npos;
        // The last head wins: template <class T> struct Box yields class T first and struct Box
        // second.
        for (std::sregex_iterator it (text.begin(), text.end(), p.typeHead), end; it != end; ++it)
        {
            lastKeyword = (*it)[2];
            lastName = (*it)[3];
            lastEnd = (std::size_t) (it->position() + it->length());
        }
        if (lastEnd != std::string::npos)
        {
            // Only final and a base list may follow the name. A function such as struct Foo* make
            // () leaves * make () over and is treated as a block.
            const auto rest = text.substr (lastEnd);
            if (std::regex_match (rest, p.typeTail))
                return {Scope::type, lastName, lastKeyword == "struct", true, {}};
        }
        return {Scope::block, {}, false, false, {}};
    }

    void run()
    {
        std::vector<Scope> scopes{Scope{}};
        std::string fileLevel; // text since the last statement end outside any type
        const auto n = code.size();
        for (std::size_t i = 0; i < n; ++i)
        {
            const char c = code[i];
            auto& top = scopes.back();
            auto& pending = top.kind == Scope::type ? top.statement : fileLevel;
            if (c == '{')
            {
                auto next = opened (pending);
                if (next.kind == Scope::block)
                {
                    // A body or a value: skipped whole; a function's body ends its declaration.
                    int depth = 1;
                    std::size_t j = i + 1;
                    // Stops one past the closing brace, or at the end of the text when there is
                    // none.
                    for (; j < n && depth > 0; ++j)
                        depth += code[j] == '{' ? 1 : code[j] == '}' ? -1 : 0;
                    // A function has its first "(" ahead of any value. Flattened,
                    // std::function<void()> onX = [] (int a) has "=" at 20 and "(" at 25, so the
                    // braces after it are a value and the declaration goes on to its ";".
                    const auto flat = withoutTemplateArguments (pending);
                    const auto equals = declarationPart (flat).size();
                    const auto paren = flat.find ('(');
                    const bool functionBody = paren != std::string::npos && paren < equals;
                    // An inline body has no ";" after it to trigger classify, so the call is made
                    // here.
                    if (top.kind == Scope::type && top.accessible && top.reachable && functionBody)
                        classify (scopes, pending + "{}");
                    if (functionBody)
                        pending.clear();
                    else if (!trim (pending).empty())
                        pending += "{}"; // a member's value
                    // (a lone block, such as a constructor's body after its initialisers, is dropped)
                    i = j - 1;
                    continue;
                }
                // top and pending may refer into scopes, and push_back can move its elements, so
                // both are finished with before it.
                pending.clear();
                if (top.kind == Scope::type)
                    next.reachable = top.reachable && top.accessible; // a private nested type is hidden
                scopes.push_back (next);
                continue;
            }
            if (c == '}')
            {
                // Blocks are skipped whole, so a "}" seen here ends a namespace or a type. The
                // size test keeps the file scope when there is one "}" too many. After pop_back
                // the reference top is no longer valid, hence the fresh scopes.back() below.
                if (scopes.size() > 1)
                    scopes.pop_back();
                (scopes.back().kind == Scope::type ? scopes.back().statement : fileLevel).clear();
                continue;
            }
            if (c == ';')
            {
                if (top.kind == Scope::type && top.accessible && top.reachable)
                    classify (scopes, pending);
                pending.clear();
                continue;
            }
            // Both neighbours are checked so that neither half of "::" passes for a label's colon.
            // The colons of bit fields, base lists and initialisers fall through and stay in the
            // text.
            if (c == ':' && top.kind == Scope::type && (i + 1 >= n || code[i + 1] != ':') &&
                (i == 0 || code[i - 1] != ':'))
            {
                const auto label = trim (pending);
                if (label == "public" || label == "protected" || label == "private")
                {
                    top.accessible = label != "private";
                    pending.clear();
                    continue;
                }
            }
            pending += c;
        }
    }
};

juce::Array<juce::File> headersIn (const juce::File& sourceRoot, const juce::StringArray& folders)
{
    juce::Array<juce::File> headers;
    for (const auto& folder : folders)
        headers.addArray (sourceRoot.getChildFile (folder).findChildFiles (juce::File::findFiles, true, "*.h"));
    // Sorting fixes the order of the results and which header a repeated key is credited to.
    headers.sort();
    return headers;
}
} // namespace

std::vector<DeclaredSeam> scanDeclaredSeams (const juce::File& sourceRoot, const juce::StringArray& folders)
{
    const auto headers = headersIn (sourceRoot, folders);
    std::vector<std::string> texts;
    std::set<std::string> functionAliases;
    const auto& alias = patterns().alias;
    // The aliases of all headers are needed before any member is classified, as a member may use
    // one from a header that sorts later.
    for (const auto& header : headers)
    {
        texts.push_back (codeOnly (header.loadFileAsString().toStdString()));
        for (std::sregex_iterator it (texts.back().begin(), texts.back().end(), alias), end; it != end; ++it)
            functionAliases.insert ((*it)[1]);
    }
    std::vector<DeclaredSeam> found;
    // texts holds one entry per header in the same order, so one index serves both.
    for (int i = 0; i < headers.size(); ++i)
        FileScanner{texts[(size_t)i], functionAliases, headers[i].getRelativePathFrom (sourceRoot), found}.run();
    return found;
}
} // namespace tessivane::test
