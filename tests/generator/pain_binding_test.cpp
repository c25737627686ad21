// SPDX-License-Identifier: MIT
// A few mappings of the generated pain.001 binding that matter to its users:
// exact amounts, facets refused with the validator's verdict, choices that
// tell which alternative is present, enumerations, the root check, and
// separate documents on separate threads (the compiled facets are shared).
#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "pain.h"

namespace {

using ostrel::binding::CDecimal;

const std::string kSample = GENERATOR_TEST_DATA "/pain.001.001.09/sample.xml";

pain001::Document LoadSample() { return pain001::CDocumentDoc().LoadDocument(kSample); }

TEST(PainBinding, AmountsKeepEveryDigit) {
  pain001::Document document = LoadSample();
  EXPECT_EQ(document.GetCstmrCdtTrfInitn().GetGrpHdr().GetCtrlSum(), *CDecimal::Parse("12.340"));
  pain001::ActiveOrHistoricCurrencyAndAmount amount;
  amount.SetValue(*CDecimal::Parse("1234567890123.12345"));  // 18 digits: more than a double holds
  amount.SetCcy("EUR");
  EXPECT_EQ(amount.GetValue().Text(), "1234567890123.12345");
  EXPECT_NE(amount.ToXMLString().find(">1234567890123.12345<"), std::string::npos) << amount.ToXMLString();
}

TEST(PainBinding, FacetsOfASetValueGetTheValidatorsVerdict) {
  pain001::AccountIdentification4Choice account;
  EXPECT_THROW(account.AddIBAN("not an IBAN"), ostrel::binding::CValueError);  // pattern
  EXPECT_FALSE(account.HasIBAN());
  account.AddIBAN("BG87200500001234567890");
  EXPECT_EQ(account.GetIBAN(), "BG87200500001234567890");
  pain001::ActiveOrHistoricCurrencyAndAmount amount;
  EXPECT_THROW(amount.SetValue(*CDecimal::Parse("1.123456")),
               ostrel::binding::CValueError);                         // fractionDigits 5
  EXPECT_THROW(amount.SetCcy("EURO"), ostrel::binding::CValueError);  // pattern [A-Z]{3,3}
}

TEST(PainBinding, AChoiceTellsWhichAlternativeIsPresent) {
  pain001::PaymentInstruction30 payment = LoadSample().GetCstmrCdtTrfInitn().GetPmtInfAt(0);
  pain001::AccountIdentification4Choice id = payment.GetDbtrAcct().GetId();
  EXPECT_EQ(id.GetChoice(), pain001::AccountIdentification4Choice::EChoice::IBAN);
  pain001::AccountIdentification4Choice empty;
  EXPECT_EQ(empty.GetChoice(), pain001::AccountIdentification4Choice::EChoice::None);
}

TEST(PainBinding, EnumerationsAreEnumClassesOfTheExactValues) {
  pain001::PaymentInstruction30 payment = LoadSample().GetCstmrCdtTrfInitn().GetPmtInfAt(0);
  EXPECT_EQ(payment.GetChrgBr(), pain001::EChargeBearerType1Code::SLEV);
  EXPECT_EQ(pain001::ChargeBearerType1Code::Format(pain001::EChargeBearerType1Code::SHAR), "SHAR");
}

TEST(PainBinding, TheDocumentClassChecksTheRoot) {
  try {
    pain001::CDocumentDoc().LoadDocumentFromString(
        "<Document xmlns='urn:iso:std:iso:20022:tech:xsd:pain.001.001.03'/>");
    FAIL() << "no exception";
  } catch (const ostrel::CXmlException& error) {
    EXPECT_NE(
        error.GetMessage().find("its root is <Document> in urn:iso:std:iso:20022:tech:xsd:pain.001.001.03"),
        std::string::npos)
        << error.GetMessage();
  }
}

// What one thread does: read the sample, and build values whose facets the
// shared checks (a pattern, fraction digits) test, refused ones among them.
std::string ReadAndBuild() {
  std::string seen;
  pain001::Document document = LoadSample();
  seen += document.GetCstmrCdtTrfInitn().GetGrpHdr().GetCtrlSum().Text() + ";";
  for (int round = 0; round < 50; ++round) {
    pain001::AccountIdentification4Choice account;
    try {
      account.AddIBAN(round % 2 == 0 ? "BG87200500001234567890" : "bg87");
      seen += "+";
    } catch (const ostrel::binding::CValueError&) {
      seen += "-";
    }
    pain001::ActiveOrHistoricCurrencyAndAmount amount;
    try {
      amount.SetValue(*CDecimal::Parse(round % 3 == 0 ? "1.123456" : "12.5"));
      seen += amount.GetValue().Text();
    } catch (const ostrel::binding::CValueError&) {
      seen += "!";
    }
  }
  return seen;
}

TEST(PainBindingThreads, SeparateDocumentsOnSeparateThreadsGetWhatOneThreadGets) {
  // The threads first, so that they compile the shared checks at the same time.
  constexpr int kThreads = 4;
  std::vector<std::string> seen(kThreads);
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      try {
        seen[t] = ReadAndBuild();
      } catch (const std::exception& error) {
        seen[t] = error.what();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  const std::string alone = ReadAndBuild();
  // Accepted and refused values both, of each facet.
  for (const char mark : {'+', '-', '!'}) EXPECT_NE(alone.find(mark), std::string::npos) << alone;
  for (const std::string& result : seen) EXPECT_EQ(result, alone);
}

}  // namespace
