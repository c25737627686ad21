// SPDX-License-Identifier: MIT
// pain-transfer FILE: builds an ISO 20022 customer credit transfer initiation
// (pain.001.001.09) of two SEPA transfers through the generated setters,
// validates it, saves it to FILE and reads it back.
//
// Validation finds the schema through the schema location the binding
// writes, pain.001.001.09.xsd: run it where that file is (or give the
// location through an XML catalog).
#include <cstdint>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "pain.h"

namespace {

using ostrel::binding::CDate;
using ostrel::binding::CDateTime;
using ostrel::binding::CDecimal;

struct Transfer {
  std::string creditor;
  std::string iban;
  std::string bic;
  std::int64_t cents;
  std::string reference;
};

const std::vector<Transfer> kTransfers = {
    {"John Doe", "DE87200500001234567890", "BANKDEFFXXX", 1234, "Invoice 2025-117"},
    {"Jeanne Martin", "FR7630006000011234567890189", "AGRIFRPPXXX", 125075, "Rent August"},
};

// Amounts are exact decimals: made from their text, never through a double.
CDecimal Euros(std::int64_t cents) {
  const std::string fraction = std::to_string(100 + cents % 100).substr(1);
  return *CDecimal::Parse(std::to_string(cents / 100) + "." + fraction);
}

void AddAgent(pain001::BranchAndFinancialInstitutionIdentification6 agent, const std::string& bic) {
  agent.AddNewFinInstnId().AddBICFI(bic);
}

void AddAccount(pain001::CashAccount38 account, const std::string& iban) { account.AddNewId().AddIBAN(iban); }

void AddTransaction(pain001::PaymentInstruction30& payment, const Transfer& transfer) {
  pain001::CreditTransferTransaction34 transaction = payment.AddNewCdtTrfTxInf();
  transaction.AddNewPmtId().AddEndToEndId(transfer.reference);
  pain001::ActiveOrHistoricCurrencyAndAmount amount = transaction.AddNewAmt().AddNewInstdAmt();
  amount.SetValue(Euros(transfer.cents));
  amount.SetCcy("EUR");
  AddAgent(transaction.AddNewCdtrAgt(), transfer.bic);
  transaction.AddNewCdtr().AddNm(transfer.creditor);
  AddAccount(transaction.AddNewCdtrAcct(), transfer.iban);
  transaction.AddNewRmtInf().AddUstrd(transfer.reference);
}

// The message: a group header, and one payment of the debtor with a
// transaction per transfer. Members may be added in any order; each lands
// where the schema puts it.
pain001::Document BuildTransfer(pain001::CDocumentDoc& doc) {
  std::int64_t total = 0;
  for (const Transfer& transfer : kTransfers) total += transfer.cents;
  const std::string count = std::to_string(kTransfers.size());

  pain001::Document root;
  doc.FinalizeRoot(root);  // <Document> of a new document: built in place from here on
  pain001::CustomerCreditTransferInitiationV09 initiation = root.AddNewCstmrCdtTrfInitn();
  pain001::GroupHeader85 header = initiation.AddNewGrpHdr();
  header.AddMsgId("EXAMPLE-2025-08-19-1");
  header.AddCreDtTm(*CDateTime::Parse("2025-08-19T08:32:02+00:00"));
  header.AddNbOfTxs(count);
  header.AddCtrlSum(Euros(total));
  header.AddNewInitgPty().AddNm("OurCorp");

  pain001::PaymentInstruction30 payment = initiation.AddNewPmtInf();
  payment.AddPmtInfId("EXAMPLE-PAYMENT-1");
  payment.AddPmtMtd(pain001::EPaymentMethod3Code::TRF);
  payment.AddNbOfTxs(count);
  payment.AddCtrlSum(Euros(total));
  payment.AddNewPmtTpInf().AddNewSvcLvl().AddCd("SEPA");
  payment.AddNewReqdExctnDt().AddDt(*CDate::Parse("2025-08-20"));
  payment.AddNewDbtr().AddNm("OurCorp");
  AddAccount(payment.AddNewDbtrAcct(), "BG87200500001234567890");
  AddAgent(payment.AddNewDbtrAgt(), "BANKBGFFXXX");
  payment.AddChrgBr(pain001::EChargeBearerType1Code::SLEV);
  for (const Transfer& transfer : kTransfers) AddTransaction(payment, transfer);
  return root;
}

void PrintTransfer(pain001::Document& root) {
  pain001::CustomerCreditTransferInitiationV09 initiation = root.GetCstmrCdtTrfInitn();
  pain001::GroupHeader85 header = initiation.GetGrpHdr();
  std::cout << header.GetMsgId() << ": " << header.GetNbOfTxs() << " transactions, control sum "
            << header.GetCtrlSum().Text() << "\n";
  for (pain001::PaymentInstruction30& payment : initiation.PmtInf()) {
    std::cout << "from " << payment.GetDbtr().GetNm() << " " << payment.GetDbtrAcct().GetId().GetIBAN()
              << "\n";
    for (pain001::CreditTransferTransaction34& transaction : payment.CdtTrfTxInf()) {
      pain001::ActiveOrHistoricCurrencyAndAmount amount = transaction.GetAmt().GetInstdAmt();
      std::cout << "  " << amount.GetCcy() << " " << amount.GetValue().Text() << " to "
                << transaction.GetCdtr().GetNm() << " " << transaction.GetCdtrAcct().GetId().GetIBAN() << " ("
                << transaction.GetPmtId().GetEndToEndId() << ")\n";
    }
  }
}

// A value is checked against its type's facets when it is set, and refused
// exactly when validation would refuse it.
void ShowARefusedValue() {
  pain001::AccountIdentification4Choice account;
  try {
    account.AddIBAN("DE87 2005 0000 1234 5678 90");
  } catch (const ostrel::binding::CValueError& error) {
    std::cout << "refused: " << error.what() << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pain-transfer FILE\n";
    return 2;
  }
  try {
    pain001::CDocumentDoc doc;
    pain001::Document built = BuildTransfer(doc);
    doc.Validate(built);  // raises CXmlException with the validator's reason
    doc.Save(argv[1], built);
    std::cout << "saved " << argv[1] << "\n";
    pain001::Document saved = doc.LoadDocument(argv[1]);
    PrintTransfer(saved);
    ShowARefusedValue();
    return 0;
  } catch (const std::exception& error) {  // CXmlException, CValueError, _com_error
    std::cerr << "pain-transfer: " << error.what() << "\n";
    return 1;
  }
}
