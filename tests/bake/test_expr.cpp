/*
 * Checks the evaluator behind baked templates, the expansion of placeholders and the parsing of
 * series file names. Bad input shows up in two ways: evaluate returns a result with a non-empty
 * error string, while the template and name functions throw BakeError.
 */
#include <gtest/gtest.h>

#include "BakeError.hpp"
#include "Expr.hpp"
#include "Template.hpp"

namespace {

struct ExprCase {
    const char* expr;
    // Passed to evaluate as a pair; expressions also see t = f / n, so "360 * t" with 5 and 25
    // gives 72.
    double f, n;
    double want;
};

TEST(BakeExpr, EvaluatesFrameExpressions) {
    const ExprCase cases[] = {
        {"1 + 2 * 3", 0, 1, 7},   {"(1 + 2) * 3", 0, 1, 9},       {"-2 - -3", 0, 1, 1},
        {"10 / 4", 0, 1, 2.5},    {"sin(90)", 0, 1, 1},           {"cos(180)", 0, 1, -1},
        {"abs(-3.5)", 0, 1, 3.5}, {"min(2, max(1, 3))", 0, 1, 2}, {"floor(t * 4)", 3, 4, 3},
        {"mod(7, 3)", 0, 1, 1},   {"mod(-1, 3)", 0, 1, 2},        {"360 * t", 5, 25, 72},
        {"f + n", 2, 35, 37},     {"pi", 0, 1, 3.14159265358979},
    };
    for (const auto& c : cases) {
        auto r = bake::evaluate(c.expr, {c.f, c.n});
        EXPECT_EQ(r.error, "") << c.expr;
        EXPECT_NEAR(r.value, c.want, 1e-9) << c.expr;
    }
}

TEST(BakeExpr, ReportsMalformedExpressions) {
    for (const char* bad : {"1 +", "foo", "sin(90", "min(1)", "1 / 0", "mod(1, 0)", "2 3", "tan(1)", ""}) {
        auto r = bake::evaluate(bad, {0, 1});
        EXPECT_NE(r.error, "") << '"' << bad << '"';
    }
}

TEST(BakeTemplate, ExpandsEveryPlaceholderPerFrame) {
    // With 1 and 2 passed, t is 0.5, so cos(360*t) is the cosine of 180 degrees, -1, and 1/3 comes
    // out with four decimals.
    EXPECT_EQ(bake::expandTemplate("<g a=\"{{f*10}}\" b=\"{{ 1/3 }}\">{{cos(360*t)}}</g>", 1, 2, "x.svg"),
              "<g a=\"10\" b=\"0.3333\">-1</g>");
    EXPECT_THROW(bake::expandTemplate("{{f", 0, 1, "x.svg"), bake::BakeError);
    EXPECT_THROW(bake::expandTemplate("{{q}}", 0, 1, "x.svg"), bake::BakeError);
}

TEST(BakeTemplate, ParsesSeriesFileNames) {
    auto p = bake::parseParametricName("item_coins@25", "f");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->base, "item_coins");
    EXPECT_EQ(p->count, 25);
    // A name without '@' is no error: the result is just empty.
    EXPECT_FALSE(bake::parseParametricName("floor_tile0", "f"));
    for (const char* bad : {"x@", "x@0", "x@abc", "@3"})
        EXPECT_THROW(bake::parseParametricName(bad, "f"), bake::BakeError) << bad;
}

}  // namespace
