#pragma once
// Luminaire maintenance: the rows of TB_LUMINARIA with their five pictures.
#include "ui/maintenance/frm_manutencao.h"

#include <functional>

class QComboBox;
class QFileDialog;

class TManLuminaria : public TFrmManutencao {
    Q_OBJECT
public:
    explicit TManLuminaria(QWidget *parent = nullptr);

    QLineEdit *EDT_CODIGO_LUMINARIA;
    QLineEdit *EDT_DESCRICAO;
    QLineEdit *EDT_QTD_LAMPADA;
    QLineEdit *EDT_COMPRIMENTO;
    QLineEdit *EDT_LARGURA;
    QLineEdit *EDT_FLX_LUMINOSO;
    QLineEdit *EDT_CODIGO_SAPIENS;
    QLineEdit *EDT_TIPO_LAMPADA;
    QComboBox *EDT_ATIVA;
    TVistaImagem *IMG_LUMINARIA;
    TVistaImagem *IMG_AMBIENTE;
    TVistaImagem *IMG_APLICACAO;
    TVistaImagem *IMG_CURVA;
    TVistaImagem *IMG_3D;
    QPushButton *BTN_IMG_LUMINARIA;
    QPushButton *BTN_IMG_AMBIENTE;
    QPushButton *BTN_IMG_APLICACAO;
    QPushButton *BTN_IMG_CURVA;
    QPushButton *BTN_IMG_3D;
    QPushButton *BTN_IMPORTAR_FOTOMETRIA;
    QFileDialog *OPD_SELECAO_ARQUIVO;

    // Chooses the picture file; empty: cancelled. By default OPD_SELECAO_ARQUIVO (tests replace it).
    std::function<QString()> vEscolheArquivo;
    // Chooses the photometric file; empty: cancelled. By default a file dialog (tests replace it).
    std::function<QString()> vEscolheFotometria;

    // Fills lamps, flux per lamp and dimensions from a photometric file and draws its polar
    // curve as the curve picture, once the user confirms; a row under change only.
    void BTN_IMPORTAR_FOTOMETRIAClick();

public slots:
    void BTN_INCLUIRClick() override;
    void BTN_EDITARClick() override;

protected:
    bool ChecaRegistro() override;
    bool CDS_BeforePost(Registro &novo) override;
    void DTS_StateChange() override;
    void CampoSaiu(QWidget *campo) override;

private:
    void MontaTela(); // man_luminaria_tela.cpp
    void CarregaImagem(const QString &campo);
    void EDT_ATIVAExit();
};

extern TManLuminaria *ManLuminaria;
