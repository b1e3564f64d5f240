#pragma once
// Utilization-factor maintenance: the rows of TB_IES, one per luminaire and reflectance combination.
#include "ui/maintenance/frm_manutencao.h"

#include <functional>

class QAction;
class QGroupBox;

class TManIes : public TFrmManutencao {
    Q_OBJECT
public:
    explicit TManIes(QWidget *parent = nullptr);

    // Shows the description of the luminaire whose code is given; tells when there is none.
    void PesquisaLuminaria(const QString &Codigo);

    QLineEdit *EDT_CODIGO_LUMINARIA;
    QLabel *LBL_DESCRICAO;
    QLineEdit *EDT_TETO;
    QLineEdit *EDT_PAREDE;
    QLineEdit *EDT_PLANO;
    QGroupBox *GRP_CURVA;
    QList<QLineEdit *> EDT_C; // EDT_C1 .. EDT_C10
    QPushButton *BTN_IMPORTAR_FOTOMETRIA;

    // Chooses the photometric file; empty: cancelled. By default a file dialog (tests replace it).
    std::function<QString()> vEscolheFotometria;

public slots:
    void BTN_INCLUIRClick() override;
    void EDT_CODIGO_LUMINARIAPropertiesButtonClick();
    // Reads a photometric file and, once the user confirms, writes the luminaire's whole table.
    void BTN_IMPORTAR_FOTOMETRIAClick();

protected:
    bool ChecaRegistro() override;
    void DTS_StateChange() override;
    void DTS_DataChange() override;
    void CampoSaiu(QWidget *campo) override;

private:
    void MontaTela(); // man_ies_tela.cpp
    // The row as typed against the luminaire's stored table: true when plausible or confirmed.
    bool ChecaPlausibilidadeDigitada();
    void MarcaImplausivel(int coluna, const QString &motivo);
    void LimpaMarcas();

    QAction *vReticencias = nullptr; // the code field's ellipsis button
};

extern TManIes *ManIes;
