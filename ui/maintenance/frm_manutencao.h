#pragma once
// The record-maintenance form: buttons, state word, data area and grid over one table.
// Each saved or deleted row is written at once, in its own transaction; a refused write
// is told to the user and the row stays under change as typed.
#include "data/manutencao.h"
#include "ui/common/modelo_linhas.h"

#include <QDialog>
#include <QFont>
#include <QList>

#include <memory>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableView;
class TVistaImagem;

class TFrmManutencao : public QDialog {
    Q_OBJECT
public:
    enum class Estado { Fechado, Consultando, Inserindo, Editando };

    explicit TFrmManutencao(TabelaManutencao tabela, QWidget *parent = nullptr);
    ~TFrmManutencao() override;

    // Generator of new keys, set by the derived form when it is created.
    struct TRegistroPK {
        QString Gerador;
    } vTplDados;

    Estado EstadoAtual() const { return vEstado; }
    QString PalavraEstado() const;

    void AtualizaBotao();
    void Ativa(bool habilita);
    void ComponenteFocus();
    // Draws the generator into the key of the row under insertion; false (message shown) on failure.
    bool GeraCodigoPk();

    // The row shown in the data area (pictures included) and its position in the grid (-1: none).
    const Registro &RegistroAtual() const { return vRegistro; }
    int LinhaAtual() const;
    // The grid's rows: the table's rows without their pictures.
    TModeloLinhas *Modelo() const { return vModelo; }

    // A grid column: a field of the table, its title and width in characters (0: the default).
    struct ColunaGrade {
        int campo;
        QString titulo;
        int largura = 0;
    };
    TManutencaoDados &Dados() { return *vDados; }

    QFrame *PNL_BOX;
    QFrame *PNL_TITULO;
    QLabel *LBL_TITULO;
    QFrame *PNL_BOTAO;
    QPushButton *BTN_INCLUIR;
    QPushButton *BTN_EDITAR;
    QPushButton *BTN_EXCLUIR;
    QPushButton *BTN_CANCELAR;
    QPushButton *BTN_GRAVAR;
    QPushButton *BTN_PESQUISAR;
    QPushButton *BTN_SAIR;
    QLabel *PNL_STATUS;
    QFrame *PNL_PESQUISA;
    QLabel *LBL_PESQUISA;
    QLineEdit *EDT_PESQUISA;
    QFrame *PNL_STOP;
    QFrame *PNL_DADOS;
    QScrollArea *SCR_DADOS_;
    QWidget *AreaDados;   // the scroll box's content: the derived form's fields live here
    QFrame *PNL_CODIGO;
    QFrame *PNL_GRID;
    QTableView *DBG_DADOS;

public slots:
    virtual void BTN_INCLUIRClick();
    virtual void BTN_EDITARClick();
    void BTN_EXCLUIRClick();
    void BTN_CANCELARClick();
    void BTN_GRAVARClick();
    void BTN_PESQUISARClick();
    void BTN_SAIRClick();

protected:
    // The derived forms' look: captions in bold Verdana 13 pixels, fields 22 high.
    static QFont FonteCampos(bool negrito);
    static QLabel *Rotulo(QWidget *pai, const QString &texto, int x, int y);
    static QLineEdit *Campo(QWidget *pai, const QString &nome, int x, int y, int largura, int maximo);

    // Binds a data field to a column. `primeiroCampo`: ComponenteFocus may choose it.
    void LigaCampo(const QString &campo, QWidget *controle, bool primeiroCampo = true);
    void LigaImagem(const QString &campo, TVistaImagem *vista);
    void DefineGrade(const QList<ColunaGrade> &colunas);
    int IndiceCampo(const QString &campo) const { return vDados->Tabela().Indice(campo); }

    // Hooks of the derived forms.
    // Before the values are read: false when the row cannot be saved (told through Recusa).
    virtual bool ChecaRegistro() { return true; }
    virtual bool CDS_BeforePost(Registro &novo);                          // key of a new row
    virtual void DTS_StateChange();
    virtual void DTS_DataChange() {}
    virtual void CampoSaiu(QWidget *) {} // a data field lost the focus to another of this window

    // A picture chosen for the row under change.
    void DefineImagem(const QString &campo, const QByteArray &bmp);
    void MarcaAlterado() { vModificado = true; }
    bool Modificado() const { return vModificado; }
    // Shows a refusal's message and moves the focus to the control at fault; always false.
    bool Recusa(const QString &mensagem, QWidget *controle);

    void setVisible(bool visivel) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    bool eventFilter(QObject *obj, QEvent *e) override;
    // Reads the list again (all rows, or those whose search field equals `filtro`), first row current.
    void LeTabela(std::optional<int> filtro);

private:
    static constexpr int kEsquerdaStatus = 740; // PNL_STATUS never covers the buttons
    static constexpr int kLarguraStatus = 147;

    void MontaTela(); // frm_manutencao_tela.cpp
    struct Ligacao {
        int campo;
        QWidget *controle;
        bool primeiro;
    };

    void FormShow();
    bool PodeFechar(); // FormClose
    void MostraLinha(int linha);
    void MostraRegistro();
    void DefineEstado(Estado e);
    void HabilitaEdicao(bool edita);
    void IniciaAlteracao(bool inserindo);
    void Abandona();
    bool SalvaRegistro();
    void Exclui();
    void LinhaMudou(int atual, int anterior);
    bool ClickNaGradeRecusado(QEvent *e);
    void PNL_STOPEnter();
    void EDT_PESQUISAKeyDown();
    void SelecionaLinha(int linha);
    void InstalaFiltros();

    std::unique_ptr<TManutencaoDados> vDados;
    TModeloLinhas *vModelo;
    QList<Ligacao> vCampos;
    QList<QPair<int, TVistaImagem *>> vImagens;
    Estado vEstado = Estado::Fechado;
    Registro vRegistro;  // shown / under change
    Registro vOriginal;  // as stored, for an edit
    bool vModificado = false;
    bool vAberto = false;
    bool vDimensionado = false;
    bool vMovendo = false;
    bool vFiltrosInstalados = false;
};
