#pragma once

// While a document is read from a file, a message that would end the
// program (a Fatal, or one error too many) refuses the file instead: the
// reporter throws FatalMessageThrown, shows and lists nothing, and the
// reader turns it into its damaged-file failure. Scopes nest.

struct OrvexDoc_struct;

class FatalRefusalScope {
public:
    explicit FatalRefusalScope(OrvexDoc_struct& doc);
    ~FatalRefusalScope();
    FatalRefusalScope(const FatalRefusalScope&) = delete;
    FatalRefusalScope& operator=(const FatalRefusalScope&) = delete;

private:
    OrvexDoc_struct& doc_;
};
