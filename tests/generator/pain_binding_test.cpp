// SPDX-License-Identifier: MIT
// A few mappings of the generated pain.001 binding that matter to its users:
// exact amounts, facets refused with the validator's verdict, choices that
// tell which alternative is present, enumerations, the root check.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
